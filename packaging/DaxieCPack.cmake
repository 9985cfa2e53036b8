# The Debian packages: `cpack --preset release` (or `cmake --workflow --preset
# package`) writes one .deb per install component into build/release, split
# as Debian splits a library and its users:
#
#   component     package                  holds
#   Runtime       daxie                    the window programs (Qt), desktop entries, icons
#   Tool          cndigits                 the command-line tool and its manual page (no Qt)
#   Library       libcndigits1             the shared library libcndigits.so.1
#   Development   libcndigits-dev          C and C++ headers, the .so link, cndigits.pc, the CMake package
#   PostgreSQL    postgresql-15-cndigits   CREATE EXTENSION cndigits
#   SQLite        sqlite3-cndigits         /usr/lib/sqlite3/cndigits.so
#
# A new file goes into a package by installing it with that component (a
# second window program: COMPONENT Runtime). Every package carries its
# copyright file and the Debian changelog in /usr/share/doc/<package>.
#
# The packages replace today's single daxie package, which held the window
# program and the tool: cndigits takes over the tool's files from a daxie
# older than the split (Replaces/Breaks), so apt upgrades a machine that has
# it without a conflict.
set(CPACK_PACKAGE_NAME daxie)
set(CPACK_PACKAGE_VENDOR "The daxie developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description, its synopsis line first, is its component's
# (below); an empty summary keeps CPack from putting the project's in front.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_HOMEPAGE_URL ${DAXIE_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")

set(DAXIE_PACKAGE_MAINTAINER "The daxie developers <daxie@example.org>" CACHE STRING
  "Maintainer field of the Debian packages")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DAXIE_PACKAGE_MAINTAINER})
# The Debian revision of this version: 2 is the first with the split (the
# newest entry of packaging/debian/changelog names it).
set(DAXIE_DEBIAN_REVISION 2)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DAXIE_DEBIAN_REVISION})
set(DAXIE_DEBIAN_VERSION ${PROJECT_VERSION}-${DAXIE_DEBIAN_REVISION})
# The last daxie that held the tool itself.
set(DAXIE_BEFORE_SPLIT "daxie (<< 1.0.0-2)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE daxie)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
# Each package's dependencies on Debian's libraries come from dpkg-shlibdeps.
# dpkg-shlibdeps cannot know libcndigits1 while it is being built, so a
# package whose programs or modules need libcndigits.so.1 gets
# "libcndigits1 (= this version)" at cpack time (DaxieCPackDepends.cmake.in),
# from the ELF files listed here per component: a new program of a package
# joins its component's list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(daxie_library_depends "libcndigits1 (= ${DAXIE_DEBIAN_VERSION})")
set(daxie_deb_elf_targets Runtime:daxie Runtime:daxie_rmb Tool:cndigits_tool Library:cndigits_c PostgreSQL:cndigits_postgresql
  SQLite:cndigits_sqlite)
# The packages with a shared object under /usr/lib, for which CPack would
# write an ldconfig call into the maintainer scripts (lintian flags it; the
# library runs ldconfig through its triggers file): their dependencies come
# from dpkg-shlibdeps at cpack time instead of CPack's own run.
set(daxie_deb_own_shlibdeps Library SQLite)

# daxie_deb_package(<component> <package> <section> <summary> <description>
#                   [DEPENDS ...] [RECOMMENDS ...] [REPLACES ...] [BREAKS ...])
# One package of one install component, with its documents.
set(daxie_deb_components "")
function(daxie_deb_package component package section summary description)
  cmake_parse_arguments(PARSE_ARGV 5 arg "" "" "DEPENDS;RECOMMENDS;REPLACES;BREAKS;CONTROL_EXTRA")
  string(TOUPPER ${component} c)
  set(CPACK_DEBIAN_${c}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${c}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  set(CPACK_COMPONENT_${c}_DESCRIPTION "${summary}\n${description}" PARENT_SCOPE)
  foreach(field DEPENDS RECOMMENDS REPLACES BREAKS CONTROL_EXTRA)
    if(arg_${field})
      list(JOIN arg_${field} ", " value)
      if(field STREQUAL CONTROL_EXTRA)
        set(value "${arg_${field}}")
      endif()
      set(CPACK_DEBIAN_${c}_PACKAGE_${field} "${value}" PARENT_SCOPE)
    endif()
  endforeach()
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  set(overrides ${CMAKE_CURRENT_LIST_DIR}/debian/${package}.lintian-overrides)
  if(EXISTS ${overrides})
    install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package}
      COMPONENT ${component})
  endif()
  set(daxie_deb_components ${daxie_deb_components} ${component} PARENT_SCOPE)
endfunction()

# What Debian asks of every package in /usr/share/doc/<package>: the
# copyright file in the machine-readable format (with the licence), and the
# Debian changelog, compressed. The changelog's newest entry names the
# packages' version (packaging/tests/validate_desktop_files.sh checks it).
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian COPYONLY)
daxie_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian daxie_debian_changelog)

if(TARGET daxie)
  # What the window programs load or use without linking: the X11/Wayland
  # platform plugins of Qt, Qt's own texts in Chinese, and a font with the
  # Chinese characters. The tool comes along as a recommendation, as it was
  # part of this package before the split.
  daxie_deb_package(Runtime daxie utils "dates and times in Chinese financial numerals"
"daxie writes a date and a time of day in Chinese financial numerals, the
numerals used on cheques and bills (零壹贰叁肆伍陆柒捌玖 with 拾佰仟万亿兆),
in a normal and a bank-cheque style, each with a copy button."
    DEPENDS qt6-qpa-plugins qt6-translations-l10n "fonts-wqy-microhei | fonts-noto-cjk"
    RECOMMENDS qt6-wayland "cndigits (= ${DAXIE_DEBIAN_VERSION})")
endif()

daxie_deb_package(Tool cndigits utils "Chinese financial numerals from the command line"
"The command cndigits writes and reads numbers, digit strings, dates, times
and money amounts in Chinese financial numerals (零壹贰叁肆伍陆柒捌玖 with
拾佰仟万亿兆 and 元角分整), one value per argument or per line, or a column of
a CSV file, for a terminal or a batch job."
  REPLACES ${DAXIE_BEFORE_SPLIT}
  BREAKS ${DAXIE_BEFORE_SPLIT})

# ldconfig runs through the triggers file, as Debian's own library packages
# do; the symbols file (the exported set, bindings/libcndigits1.symbols) and
# the shlibs file tell dpkg-shlibdeps, in other packages' builds, which
# package and version give libcndigits.so.1 and each of its calls.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/libcndigits1.triggers ${CMAKE_CURRENT_BINARY_DIR}/deb/triggers COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/bindings/libcndigits1.symbols ${CMAKE_CURRENT_BINARY_DIR}/deb/symbols COPYONLY)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/deb/shlibs "libcndigits 1 libcndigits1 (>= ${PROJECT_VERSION})\n")
daxie_deb_package(Library libcndigits1 libs "Chinese financial numerals: shared library"
"libcndigits writes and reads numbers, digit strings, dates, times and money
amounts in Chinese financial numerals (零壹贰叁肆伍陆柒捌玖 with 拾佰仟万亿兆
and 元角分整) for programs in C, C++ and anything that calls C.
This package holds the shared library."
  CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/deb/triggers ${CMAKE_CURRENT_BINARY_DIR}/deb/shlibs
    ${CMAKE_CURRENT_BINARY_DIR}/deb/symbols)

daxie_deb_package(Development libcndigits-dev libdevel "Chinese financial numerals: development files"
"libcndigits writes and reads numbers, digit strings, dates, times and money
amounts in Chinese financial numerals for programs in C, C++ and anything
that calls C. This package holds the C header cndigits.h, the C++ headers,
the pkg-config file cndigits.pc and the CMake package (find_package(cndigits))."
  DEPENDS ${daxie_library_depends} libicu-dev)

if(TARGET cndigits_postgresql)
  daxie_deb_package(PostgreSQL postgresql-${DAXIE_PG_MAJOR}-cndigits database
    "Chinese financial numerals for PostgreSQL ${DAXIE_PG_MAJOR}"
"The extension cndigits (CREATE EXTENSION cndigits) writes amounts, numbers,
dates and times in Chinese financial numerals (cn_amount(1234.56) gives
壹仟贰佰叁拾肆元伍角陆分), reads such texts back, and checks a written
amount against its figure (cn_check, cn_check_status). Every function is
immutable, strict and parallel safe."
    DEPENDS postgresql-${DAXIE_PG_MAJOR})
endif()

if(TARGET cndigits_sqlite)
  daxie_deb_package(SQLite sqlite3-cndigits database "Chinese financial numerals for SQLite"
"The SQLite loadable extension /usr/lib/sqlite3/cndigits.so (.load
/usr/lib/sqlite3/cndigits) writes amounts, numbers, dates and times in
Chinese financial numerals (cn_amount(1234.56) gives 壹仟贰佰叁拾肆元伍角陆分),
reads such texts back (cn_read) and checks a written amount against its
figure (cn_check, cn_check_status)."
    RECOMMENDS sqlite3)
endif()

set(CPACK_COMPONENTS_ALL ${daxie_deb_components})
foreach(component IN LISTS daxie_deb_own_shlibdeps)
  string(TOUPPER ${component} c)
  set(CPACK_DEBIAN_${c}_PACKAGE_SHLIBDEPS OFF)
endforeach()
set(files_content "set(daxie_deb_own_shlibdeps ${daxie_deb_own_shlibdeps})\n")
string(APPEND files_content "set(daxie_library_depends \"${daxie_library_depends}\")\n")
foreach(pair IN LISTS daxie_deb_elf_targets)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 component)
  list(GET pair 1 target)
  if(TARGET ${target} AND component IN_LIST daxie_deb_components)
    string(APPEND files_content "list(APPEND daxie_deb_elf_${component} \"$<TARGET_FILE:${target}>\")\n")
    list(APPEND daxie_deb_elf_components ${component})
  endif()
endforeach()
list(REMOVE_DUPLICATES daxie_deb_elf_components)
# The installed files have no RPATH: dpkg-shlibdeps finds libcndigits.so.1 in the build tree.
if(TARGET cndigits_c)
  string(APPEND files_content "set(daxie_deb_library_dir \"$<TARGET_FILE_DIR:cndigits_c>\")\n")
endif()
string(APPEND files_content "set(daxie_deb_elf_components ${daxie_deb_elf_components})\n")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/deb/files.cmake CONTENT "${files_content}")
set(DAXIE_DEB_FILES ${CMAKE_CURRENT_BINARY_DIR}/deb/files.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/DaxieCPackDepends.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/deb/CPackDepends.cmake
  @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/deb/CPackDepends.cmake)
include(CPack)
