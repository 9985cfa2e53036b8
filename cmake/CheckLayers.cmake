# The layers stand on each other one way only: the window (app/) on the
# converter, never the converter, the tool, the bindings, the packages or the
# SQL extensions on the window. This script fails when a source file outside
# app/ includes a header that lives in app/. The window's own views outside
# app/ (the web page, the window benchmarks) are the one exception: they are
# front ends of the window. Run by ctest:
#
#   cmake -DSOURCE_DIR=<the daxie source tree> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=...")
endif()

# Front ends of the window that live beside the library rather than in app/.
set(window_views web/page/ bench/picker_bench.cpp bench/win32/)

file(GLOB_RECURSE app_headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.h.in)
set(names "")
foreach(header IN LISTS app_headers)
  get_filename_component(name ${header} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  string(REPLACE "." "\\." name ${name})
  list(APPEND names ${name})
endforeach()
if(NOT names)
  message(FATAL_ERROR "no headers found under ${SOURCE_DIR}/app")
endif()
list(JOIN names "|" alternatives)
# An include of one of those names, or of anything by a path through app/.
set(include_of_app "#[ \t]*include[ \t]*[<\"](([^\">]*/)?(${alternatives})|([^\">]*/)?app/[^\">]*)[\">]")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.c ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.cc ${SOURCE_DIR}/*.in)
set(faults "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(app|build|\\.git)/")
    continue()
  endif()
  set(view FALSE)
  foreach(prefix IN LISTS window_views)
    string(FIND "${source}" "${prefix}" at)
    if(at EQUAL 0)
      set(view TRUE)
    endif()
  endforeach()
  if(view)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "${include_of_app}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND faults "${source}: ${line}")
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " listing)
  message(FATAL_ERROR "outside app/, these include from app/ (the window's layer):\n  ${listing}")
endif()
list(LENGTH sources count)
message(STATUS "no include of app/ among ${count} source files outside it")
