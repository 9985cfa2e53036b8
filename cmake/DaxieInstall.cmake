# Install rules for the converter library and its CMake package, so another
# project can write
#
#   find_package(cndigits 1.0 REQUIRED)
#   target_link_libraries(app PRIVATE daxie::cndigits)
#
# Both libraries are static: the package carries daxie::platform as well, and
# its config file finds ICU again, which the platform layer links on POSIX
# systems. Everything here belongs to the "Development" install component; the
# window program and its desktop files are "Runtime" (packaging/).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(DAXIE_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/cndigits)

set_target_properties(daxie_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(cndigits PROPERTIES EXPORT_NAME cndigits)

install(TARGETS daxie_platform cndigits
  EXPORT cndigitsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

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
