# A user's own build: a fresh folder, CMAKE_BUILD_TYPE=Release and every other
# option at its default. The core is what GCC's optimiser warns about falsely.
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -P user_release_build.cmake
file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G Ninja
          -DCMAKE_BUILD_TYPE=Release -DASSISTANT_DIST_DIR=${BINARY_DIR}/dist
  OUTPUT_QUIET RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "a Release build does not configure")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target assistant_core assistant_posix -j 4
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "a Release build with the defaults fails:\n${output}")
endif()
file(REMOVE_RECURSE "${BINARY_DIR}")
