# Install rules for the converter library and its CMake package, so another
# project can write
#
#   find_package(cndigits 1.0 REQUIRED)
#   target_link_libraries(app PRIVATE daxie::cndigits)
#
# Both C++ libraries are static (libdaxie_cndigits.a, libdaxie_platform.a): the
# package carries daxie::platform as well, and its config file finds ICU again,
# which the platform layer links on POSIX systems. On POSIX systems the package
# also gives daxie::cndigits_c, the C interface (cndigits.h) in the shared
# library libcndigits.so.1, which pkg-config finds as cndigits (cndigits.pc).
# The shared library itself is the "Library" install component; everything
# else here belongs to "Development"; the window program and its desktop files
# are "Runtime" (packaging/).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(DAXIE_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/cndigits)

set_target_properties(daxie_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(cndigits PROPERTIES EXPORT_NAME cndigits)

install(TARGETS daxie_platform cndigits
  EXPORT cndigitsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET cndigits_c)
  set_target_properties(cndigits_c PROPERTIES EXPORT_NAME cndigits_c)
  install(TARGETS cndigits_c
    EXPORT cndigitsTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library NAMELINK_COMPONENT Development
    PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
  install(FILES ${PROJECT_BINARY_DIR}/bindings/cndigits.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endif()

# The public headers of both layers sit side by side in include/daxie/, and a
# user includes them by that folder: #include <daxie/UCnDigits.h>. Only
# include/ goes on the user's include path, so daxie's generic names
# (Classes.h, SysTypes.h) never meet the user's own. The headers include each
# other in quotes, which finds the one beside the including header first.
# The converter's private headers (the rules its parts share, the reader's
# internals, the reader of figures as written) stay behind.
foreach(dir platform converter)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/daxie COMPONENT Development
    FILES_MATCHING PATTERN "*.h"
    PATTERN "tests" EXCLUDE
    PATTERN "UCnRules.h" EXCLUDE
    PATTERN "UCnFigures.h" EXCLUDE
    PATTERN "*Internal.h" EXCLUDE)
endforeach()

install(EXPORT cndigitsTargets
  NAMESPACE daxie::
  DESTINATION ${DAXIE_CMAKE_PACKAGE_DIR}
  COMPONENT Development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/cndigitsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cndigitsConfig.cmake
  INSTALL_DESTINATION ${DAXIE_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cndigitsConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/cndigitsConfig.cmake
  ${PROJECT_BINARY_DIR}/cndigitsConfigVersion.cmake
  DESTINATION ${DAXIE_CMAKE_PACKAGE_DIR}
  COMPONENT Development)
