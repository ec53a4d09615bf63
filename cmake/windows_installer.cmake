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
# The installer offers every language, its own pages in NSIS's translations, and
# installs the content file and help of the one chosen (the build's language
# first, the default where the system's language is none of them).
set(nsis_language_en English)
set(nsis_language_ja Japanese)
set(nsis_language_zh_CN SimpChinese)
set(nsis_language_zh_TW TradChinese)
set(nsis_language_ko Korean)
set(nsis_language_ru Russian)
set(nsis_language_pl Polish)
set(nsis_language_el Greek)
set(nsis_language_tr Turkish)
set(nsis_language_de German)
set(nsis_language_fr French)
set(installer_languages ${ASSISTANT_LANGUAGE} ${ASSISTANT_LANGUAGES})
list(REMOVE_DUPLICATES installer_languages)
set(ASSISTANT_INSTALLER_LANGUAGES "")
set(ASSISTANT_INSTALLER_STRINGS "")
set(ASSISTANT_INSTALLER_FILES "")
set(ASSISTANT_INSTALLER_CODE_PAGES "")
set(language_files "")
foreach(language IN LISTS installer_languages)
  set(nsis ${nsis_language_${language}})
  string(TOUPPER "${nsis}" id)
  string(REPLACE "CP" "" code_page ${ASSISTANT_WINDOWS_CODE_PAGE_${language}})
  set(content ${CMAKE_BINARY_DIR}/assets/${language}/windows/tarvikmon.txt)
  set(help ${CMAKE_BINARY_DIR}/assets/${language}/Printer02.chm)
  list(APPEND language_files ${content} ${help})
  string(APPEND ASSISTANT_INSTALLER_LANGUAGES "!insertmacro MUI_LANGUAGE \"${nsis}\"\n")
  string(APPEND ASSISTANT_INSTALLER_CODE_PAGES
    "  \${If} $LANGUAGE == \${LANG_${id}}\n    StrCpy $2 ${code_page}\n  \${EndIf}\n")
  string(APPEND ASSISTANT_INSTALLER_FILES
    "  \${If} $LANGUAGE == \${LANG_${id}}\n"
    "    SetOutPath \"$INSTDIR\\Assistant\"\n"
    "    File \"${content}\"\n"
    "    SetOutPath \"$INSTDIR\\Parvela\\Help\"\n"
    "    File \"${help}\"\n"
    "  \${EndIf}\n")
endforeach()
foreach(message IN ITEMS FOLDER_NOT_SPELLABLE NOT_REMOVED LANGUAGE_NOT_SPELLABLE)
  foreach(language IN LISTS installer_languages)
    set(nsis ${nsis_language_${language}})
    string(TOUPPER "${nsis}" id)
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/windows/messages/${language}.txt line REGEX "^${message}=" ENCODING UTF-8)
    if(NOT line)
      message(FATAL_ERROR "packaging/windows/messages/${language}.txt has no ${message}")
    endif()
    string(REGEX REPLACE "^${message}=" "" text "${line}")
    string(REPLACE "\\;" ";" text "${text}")
    string(APPEND ASSISTANT_INSTALLER_STRINGS "LangString ${message} \${LANG_${id}} \"${text}\"\n")
  endforeach()
endforeach()
unset(installer_languages)

set(script ${CMAKE_BINARY_DIR}/packaging/installer.nsi)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi.in ${script} @ONLY)
add_custom_command(OUTPUT ${ASSISTANT_WINDOWS_INSTALLER}
  COMMAND ${MAKENSIS_EXECUTABLE} -V2 -INPUTCHARSET UTF8 ${script}
  DEPENDS ${script} assistant_windows_app help_file ${ASSISTANT_ICON} ${ASSISTANT_CONTENT_FILE} ${language_files}
  COMMENT "Making the Windows installer ${ASSISTANT_WINDOWS_INSTALLER}"
  VERBATIM)
add_custom_target(windows_installer ALL DEPENDS ${ASSISTANT_WINDOWS_INSTALLER})
add_dependencies(windows_installer language_files)
