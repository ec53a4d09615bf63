# The Windows installer, made on Linux with NSIS (Debian's nsis) from the
# program folders in dist/windows/, into dist/windows/ beside them.
find_program(MAKENSIS_EXECUTABLE makensis DOC "NSIS installer compiler (Debian package nsis)")
if(NOT MAKENSIS_EXECUTABLE)
  message(STATUS "makensis not found (Debian package nsis): the Windows installer is not built")
  return()
endif()

set(ASSISTANT_WINDOWS_DIST ${ASSISTANT_DIST_DIR}/windows)
set(ASSISTANT_WINDOWS_INSTALLER
    ${ASSISTANT_WINDOWS_DIST}/${ASSISTANT_PACKAGE_NAME}-${ASSISTANT_VERSION_TEXT}-${ASSISTANT_LANGUAGE}-setup.exe)
string(REPLACE "," "." ASSISTANT_VERSION_DOTTED "${ASSISTANT_VERSION_NUMBERS}")
set(ASSISTANT_ICON ${PROJECT_SOURCE_DIR}/assets/tarvikmon.ico)
set(ASSISTANT_INSTALLER_LANGUAGE_en English)
set(ASSISTANT_INSTALLER_LANGUAGE_ja Japanese)
set(ASSISTANT_INSTALLER_LANGUAGE ${ASSISTANT_INSTALLER_LANGUAGE_${ASSISTANT_LANGUAGE}})

set(script ${CMAKE_BINARY_DIR}/packaging/installer.nsi)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi.in ${script} @ONLY)
add_custom_command(OUTPUT ${ASSISTANT_WINDOWS_INSTALLER}
  COMMAND ${MAKENSIS_EXECUTABLE} -V2 -INPUTCHARSET UTF8 ${script}
  DEPENDS ${script} assistant_windows_app help_file ${ASSISTANT_ICON} ${ASSISTANT_CONTENT_FILE}
  COMMENT "Making the Windows installer ${ASSISTANT_WINDOWS_INSTALLER}"
  VERBATIM)
add_custom_target(windows_installer ALL DEPENDS ${ASSISTANT_WINDOWS_INSTALLER})
