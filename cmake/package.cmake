# The Windows installer (cmake/windows_installer.cmake) on Windows builds; elsewhere
# the Debian package, made by CPack from the install rules (prefix /usr):
#   cpack --config <build>/CPackConfig.cmake   (./go package does this)
# Its dependencies come from what the binaries link (dpkg-shlibdeps); the version
# and the maintainer from cmake/version.cmake; the language is the build's.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  include(${CMAKE_CURRENT_LIST_DIR}/windows_installer.cmake)
  return()
endif()

set(doc_dir share/doc/${ASSISTANT_PACKAGE_NAME})

# Debian wants its copyright file and a compressed changelog in the doc folder.
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} ${PROJECT_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides DESTINATION share/lintian/overrides
        RENAME ${ASSISTANT_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ASSISTANT_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${ASSISTANT_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR ${ASSISTANT_COMPANY_NAME})
set(CPACK_PACKAGE_CONTACT ${ASSISTANT_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${ASSISTANT_SUMMARY})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ASSISTANT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window module is opened at run time, so dpkg-shlibdeps finds what it links
# only when told where to look for the module's own folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS /usr/${ASSISTANT_INSTALL_PROGRAM_DIR})
# Qt's SVG image plugin draws the front panel on screens of more than one device
# pixel per pixel; a plugin is opened by Qt, so no link names it.
# chmlib is opened with the first help file, so no link names it either.
set(depends "libqt6svg6, libchm1")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The assistant shows the control panel of the printer with an explanation of\n"
  "each part, tells when the printer needs attention (out of paper, a paper jam,\n"
  "an empty cartridge, a memory card inserted) and opens the printer help.")
# The windows are laid out for Arial's metrics, which Liberation Sans has, and
# for the East-Asian faces of Windows, which the font aliases give to faces of
# about their metrics: IPAPGothic for Japanese, AR PL UMing for Chinese, Baekmuk
# Gulim for Korean (Noto CJK only where those are missing). The package carries
# every language; the Japanese one cannot do without its face.
# Qt's Wayland platform plugin lets the windows run natively in a Wayland session
# (without it, through Xwayland, where there is one).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-ipafont-gothic, fonts-arphic-uming, fonts-baekmuk, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-cjk")
if(ASSISTANT_LANGUAGE STREQUAL "ja")
  string(APPEND depends ", fonts-ipafont-gothic")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
# Files under /etc are the administrator's to change: dpkg keeps a changed one
# on upgrade, and removes them only when the package is purged.
# The languages' program folders get their links from the maintainer scripts, not
# from the install rules (cmake/language_folders.cmake), which CPack would pack as copies.
set(ASSISTANT_PACKAGE_PRODUCT_DIR /usr/${ASSISTANT_INSTALL_PRODUCT_DIR})
set(ASSISTANT_PACKAGE_LINKED_LANGUAGES ${ASSISTANT_LANGUAGES})
list(REMOVE_ITEM ASSISTANT_PACKAGE_LINKED_LANGUAGES ${ASSISTANT_LANGUAGE})
list(JOIN ASSISTANT_PACKAGE_LINKED_LANGUAGES " " ASSISTANT_PACKAGE_LINKED_LANGUAGES)
foreach(script postinst prerm)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/${script}.in ${CMAKE_BINARY_DIR}/packaging/${script}
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/${script})
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/packaging/cpack_project.cmake "set(ENV{ASSISTANT_PACKAGING} 1)\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/cpack_project.cmake)
get_property(conffiles GLOBAL PROPERTY ASSISTANT_PACKAGE_CONFFILES)
if(conffiles)
  list(JOIN conffiles "\n" conffiles)
  file(WRITE ${CMAKE_BINARY_DIR}/packaging/conffiles "${conffiles}\n")
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/conffiles)
endif()
include(CPack)
