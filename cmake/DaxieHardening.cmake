# DAXIE_HARDENING: the programs built as their platforms build their own.
#
# On Linux these are the flags Debian's dpkg-buildflags gives a package with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all: a stack protector on every function
# with an array or an address taken, glibc's checked string and memory calls
# (_FORTIFY_SOURCE=2, which needs the optimiser), probes that keep a large
# stack frame from jumping over the guard page, Intel CET branch markers,
# relocations read-only after start-up with every symbol bound at start
# (full RELRO). Position-independent executables are what Debian's compilers
# make by default (and Qt asks for -fPIC of the code that uses it), so no flag
# is added for them. hardening-check, run by packaging/tests/deb_test.sh,
# holds the packaged programs to all of it.
#
# With mingw-w64 (Windows): the stack protector, its runtime (libssp) linked
# statically like the rest; ASLR with high entropy and DEP are mingw's
# defaults (--dynamic-base, --high-entropy-va, --nxcompat) and stay on. The
# DLLs a program loads come from System32 only: app/win32/main.cpp restricts the
# search at start.
#
# The flags ride on daxie_warnings, which every daxie target links PRIVATE, so
# they reach every object of ours and none of a parent project's.
option(DAXIE_HARDENING "Build with the platform's hardening flags (stack protector, FORTIFY, full RELRO)" OFF)

if(DAXIE_HARDENING AND NOT MSVC)
  add_library(daxie_hardening INTERFACE)
  target_compile_options(daxie_hardening INTERFACE -fstack-protector-strong)
  if(MINGW)
    target_link_options(daxie_hardening INTERFACE -fstack-protector-strong)  # links libssp (statically: -static)
  else()
    target_compile_options(daxie_hardening INTERFACE -fstack-clash-protection
      $<$<STREQUAL:${CMAKE_SYSTEM_PROCESSOR},x86_64>:-fcf-protection>)
    # An optimised build only: glibc's checked calls need the optimiser.
    target_compile_definitions(daxie_hardening INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    target_link_options(daxie_hardening INTERFACE -Wl,-z,relro -Wl,-z,now)
  endif()
  target_link_libraries(daxie_warnings INTERFACE daxie_hardening)
endif()
