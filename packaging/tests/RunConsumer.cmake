# Builds and runs one of the consumer projects beside this file, the way
# another project would use daxie. Run by ctest:
#
#   cmake -DMODE=find-package|add-subdirectory -DDAXIE_SOURCE_DIR=... \
#         -DDAXIE_BINARY_DIR=... -DWORK_DIR=... [-DGENERATOR=...] \
#         [-DCXX_COMPILER=...] [-DCXX_FLAGS=...] [-DLINKER_FLAGS=...] -P RunConsumer.cmake
#
# find-package installs the Development and Library components of the finished daxie build
# into a fresh prefix and points the consumer at it with CMAKE_PREFIX_PATH;
# add-subdirectory hands the consumer the source tree.
cmake_minimum_required(VERSION 3.25)

foreach(var MODE DAXIE_SOURCE_DIR DAXIE_BINARY_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunConsumer.cmake needs -D${var}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " line)
    message(FATAL_ERROR "failed (${rc}): ${line}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/build)

# The consumer is built with the compiler and flags of the daxie build, so a
# sanitizer build links.
set(configure_args -S ${CMAKE_CURRENT_LIST_DIR}/consumer-${MODE} -B ${build}
  -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
if(GENERATOR)
  list(APPEND configure_args -G ${GENERATOR})
endif()
if(CXX_COMPILER)
  list(APPEND configure_args -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()

if(MODE STREQUAL "find-package")
  # The Development files with the shared library they name (the -dev
  # package and the library package it depends on).
  run(${CMAKE_COMMAND} --install ${DAXIE_BINARY_DIR} --prefix ${prefix} --component Development)
  run(${CMAKE_COMMAND} --install ${DAXIE_BINARY_DIR} --prefix ${prefix} --component Library)
  # Only the library's files: the window program and its desktop files are
  # another component.
  file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
  list(FILTER installed INCLUDE REGEX "(^bin/|^share/applications/|\\.desktop$)")
  if(installed)
    message(FATAL_ERROR "the Development component installs ${installed}")
  endif()
  list(APPEND configure_args -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON)
elseif(MODE STREQUAL "add-subdirectory")
  list(APPEND configure_args -DDAXIE_SOURCE_DIR=${DAXIE_SOURCE_DIR})
else()
  message(FATAL_ERROR "MODE must be find-package or add-subdirectory, not ${MODE}")
endif()

run(${CMAKE_COMMAND} ${configure_args})
run(${CMAKE_COMMAND} --build ${build} --target consumer)
find_program(consumer NAMES consumer PATHS ${build} NO_DEFAULT_PATH REQUIRED)
run(${consumer})
