# The Debian package of the window program: `cpack --preset release` (or
# `cmake --workflow --preset package`) writes build/release/daxie_<version>-1_<arch>.deb.
# It holds the Runtime component only (program, command-line tool and its
# manual page, desktop entry, icons, AppStream file); the library's headers and CMake package are for
# developers, who install them with `cmake --install`.
set(CPACK_PACKAGE_NAME daxie)
set(CPACK_PACKAGE_VENDOR "The daxie developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dates and times in Chinese financial numerals")
set(CPACK_PACKAGE_HOMEPAGE_URL ${DAXIE_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(DAXIE_PACKAGE_MAINTAINER "The daxie developers <daxie@example.org>" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DAXIE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The first line of the Description field is the summary above; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "daxie writes a date and a time of day in Chinese financial numerals, the
numerals used on cheques and bills (零壹贰叁肆伍陆柒捌玖 with 拾佰仟万亿兆),
in a normal and a bank-cheque style, each with a copy button. The command
cndigits writes and reads numbers, dates, times and money amounts in these
numerals from a terminal or a batch job.")

# What Debian asks of every package in /usr/share/doc/daxie: the copyright
# file in the machine-readable format (with the licence), and the Debian
# changelog, compressed. The changelog's newest entry names the package's
# version (packaging/tests/validate_desktop_files.sh checks it).
set(DAXIE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian COPYONLY)
daxie_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian daxie_debian_changelog)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
  DESTINATION ${DAXIE_DOC_DIR} COMPONENT Runtime)
# Lintian's findings that do not apply to this package, each with its reason.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${CPACK_PACKAGE_NAME} COMPONENT Runtime)

# The libraries the program links (Qt 6 Widgets, ICU, libjpeg-turbo, the C++
# runtime) are found by dpkg-shlibdeps, with the versions this build needs.
# What it loads or uses without linking is named here: the X11/Wayland platform
# plugins of Qt, and a font that has the Chinese characters.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
