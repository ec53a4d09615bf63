# The core reads from the bottom up. A core folder includes only itself, the
# folders below it and the platform interfaces (platform/*.h, none of its
# backends); the platform and its backends include no core folder.
#   cmake -DSOURCE_DIR=<a src folder> -P core_layers.cmake
set(layers base services windows commands startup)  # lowest first

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  list(FIND layers "${folder}" rank)
  if(rank EQUAL -1 AND NOT folder STREQUAL "platform")
    continue()  # app/ and bridge/ sit on top of everything
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" target "${included}")
    list(FIND layers "${target}" target_rank)
    if(folder STREQUAL "platform")
      if(NOT target_rank EQUAL -1)
        list(APPEND faults "${source} includes ${included}: the platform includes no core folder")
      endif()
    elseif(target_rank GREATER rank)
      list(APPEND faults "${source} includes ${included}: ${target} lies above ${folder}")
    elseif(target_rank EQUAL -1 AND NOT included MATCHES "^platform/[^/]+$")
      list(APPEND faults "${source} includes ${included}: the core includes only the platform's interfaces")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes against the layers of the core:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files keep the layers: ${layers}")
