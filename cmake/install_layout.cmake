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
