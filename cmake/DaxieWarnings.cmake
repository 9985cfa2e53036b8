# One interface target that carries the project's warning flags; every daxie
# target links it PRIVATE, so the flags never leak into a parent project.
# Installed libraries wrap it in $<BUILD_INTERFACE:...>, so it stays out of
# their exported link interface as well.
add_library(daxie_warnings INTERFACE)
if(MSVC)
  target_compile_options(daxie_warnings INTERFACE /W4 /utf-8)
else()
  target_compile_options(daxie_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
endif()
