# Where `cmake --install` puts the product. The program folder and the help
# folder always lie side by side (the program finds its help at ..\Parvela\Help);
# on Linux they are the product's own folder under lib/, with the desktop files
# under share/, as the file-system hierarchy expects: a prefix of /usr gives
# /usr/lib/kelvodyne/Assistant and /usr/lib/kelvodyne/Parvela/Help.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(ASSISTANT_INSTALL_PRODUCT_DIR "")
else()
  string(TOLOWER "${ASSISTANT_COMPANY_NAME}" company)
  set(ASSISTANT_INSTALL_PRODUCT_DIR "lib/${company}/")
  unset(company)
endif()
set(ASSISTANT_INSTALL_PROGRAM_DIR "${ASSISTANT_INSTALL_PRODUCT_DIR}Assistant")
set(ASSISTANT_INSTALL_HELP_DIR "${ASSISTANT_INSTALL_PRODUCT_DIR}Parvela/Help")

# Install-time code that sets `sysconf` to the configuration folder of the prefix
# in use: /etc for a prefix of /usr, as the GNU layout has it, else <prefix>/etc.
set(ASSISTANT_INSTALL_SYSCONF_CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(sysconf "/etc")
  else()
    set(sysconf "${CMAKE_INSTALL_PREFIX}/etc")
  endif()
]])

# Installs `name` in `folder`, made from `template` when the install runs: the
# entries and units name the installed programs by path, and the prefix is known
# for certain only then (cmake --install --prefix may change it). The file goes
# straight into the install, never into the build tree, which two installs at
# once would share. `folder` is relative to the prefix or starts with ${sysconf}.
# The template may use @ASSISTANT_EXEC@, @ASSISTANT_BRIDGE_EXEC@ and
# @ASSISTANT_MENU_EXEC@: what the menu starts, the launcher that starts the
# assistant in the folder that the bridge's starts share, where the bridge is built.
function(assistant_install_configured template folder name)
  get_property(menu_program GLOBAL PROPERTY ASSISTANT_MENU_PROGRAM)
  if(NOT menu_program)
    set(menu_program tarvikmon)
  endif()
  install(CODE "
    ${ASSISTANT_INSTALL_SYSCONF_CODE}
    set(ASSISTANT_EXEC \"\${CMAKE_INSTALL_PREFIX}/${ASSISTANT_INSTALL_PROGRAM_DIR}/tarvikmon\")
    set(ASSISTANT_BRIDGE_EXEC \"\${CMAKE_INSTALL_PREFIX}/${ASSISTANT_INSTALL_PROGRAM_DIR}/tarvikmon-bridge\")
    set(ASSISTANT_MENU_EXEC \"\${CMAKE_INSTALL_PREFIX}/${ASSISTANT_INSTALL_PROGRAM_DIR}/${menu_program}\")
    set(folder \"${folder}\")
    if(NOT IS_ABSOLUTE \"\${folder}\")
      set(folder \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    endif()
    set(target \"\$ENV{DESTDIR}\${folder}/${name}\")
    message(STATUS \"Installing: \${target}\")
    configure_file(\"${template}\" \"\${target}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${target}\")
  ")
endfunction()
