# The program's version data, kept here once: it feeds the compiled-in version
# information on Linux and the version resource on Windows.
set(ASSISTANT_VERSION_TEXT "5.00.0017")
set(ASSISTANT_VERSION_NUMBERS 5,0,0,17)
set(ASSISTANT_COMPANY_NAME "Kelvodyne")
set(ASSISTANT_LEGAL_COPYRIGHT "Copyright (c) 2003")
set(ASSISTANT_PRODUCT_NAME "Kelvo Lumetta Q40 Series Assistant")

configure_file(${CMAKE_CURRENT_LIST_DIR}/version_info.h.in ${CMAKE_BINARY_DIR}/generated/version_info.h @ONLY)

# The name of the installed product's package, on Debian and in Windows' list of programs.
set(ASSISTANT_PACKAGE_NAME lumetta-q40-assistant)
# Who answers for the packages (the Debian package's maintainer field).
set(ASSISTANT_MAINTAINER "Kelvodyne Printer Software <printer-software@kelvodyne.example>")
set(ASSISTANT_SUMMARY "Desktop assistant for the Kelvo Lumetta Q40 photo printers")
