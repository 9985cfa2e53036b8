# Cross-builds daxie for 64-bit Windows with Debian's mingw-w64 compilers
# (packages g++-mingw-w64-x86-64 and binutils-mingw-w64-x86-64).
#
# The posix thread flavour of the compiler gives the full C++ thread library;
# everything is linked statically (libgcc, libstdc++, winpthread), so an .exe
# needs no DLL beyond those Windows itself ships.
#
# The test programs run under Wine (cmake/wine-run.sh), in a prefix of the
# build tree's own, so ctest and gtest_discover_tests work as on Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DAXIE_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${DAXIE_MINGW_TRIPLET}-gcc-posix ${DAXIE_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${DAXIE_MINGW_TRIPLET}-g++-posix ${DAXIE_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${DAXIE_MINGW_TRIPLET}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${DAXIE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Windows programs built here run under Wine, each in the build tree's own
# Wine prefix (made on first use, see the script).
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine")
endif()
