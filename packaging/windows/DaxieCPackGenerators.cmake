# Read by cpack once for each generator, after the settings of
# packaging/DaxieCPackWindows.cmake: what differs between the installer and
# the portable zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # daxie.exe at the top of the zip, not in a folder named after the package.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()

# Stripping writes a time into the program's header: SOURCE_DATE_EPOCH
# (seconds since 1970), which binutils honours, fixes it. A run of cpack
# that is given none takes its own start, so the installer and the zip of
# one run hold the same program byte for byte; give one to make the
# packages again exactly.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP now "%s" UTC)
  set(ENV{SOURCE_DATE_EPOCH} ${now})
endif()
