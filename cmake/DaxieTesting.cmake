# daxie_add_test(<name> SOURCES <files...> LIBS <targets...> [ENVIRONMENT <k=v...>]
#                [SYSTEM_CODE_PAGE] [RESOURCE_LOCK <name>] [LABELS <labels...>]
#                [PREFIX <prefix of the test names>])
#
# Every test runs in the same pinned environment: a UTF-8 locale, a time zone
# far from UTC, and Qt's offscreen platform, so no result depends on the
# machine or the developer's shell.
#
# Windows test programs carry a manifest that makes UTF-8 their ANSI code
# page, the counterpart of LC_ALL=C.UTF-8, so the same UTF-8 case tables hold
# on both systems. SYSTEM_CODE_PAGE leaves the manifest out: the program then
# runs in the code page of the system's locale, as the application does
# (code page 936 on Chinese-language Windows).
#
# RESOURCE_LOCK keeps the test cases from running at the same time as each
# other and as any other test holding that lock (the system clipboard).
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  # No GoogleTest for the target in the distribution: build it from Debian's
  # sources (package googletest) with the cross compiler.
  set(DAXIE_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources built for the target")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${DAXIE_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(TARGET ${lib} AND NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()

set(DAXIE_TEST_ENVIRONMENT
  "LC_ALL=C.UTF-8" "LANG=C.UTF-8" "TZ=Asia/Kolkata" "QT_QPA_PLATFORM=offscreen")

# daxie_test_environment(<variable> [<NAME=value>...]) sets <variable> to the
# pinned environment with each given entry in place of the pinned one of the
# same name (or added, for a name the pinned environment lacks).
function(daxie_test_environment variable)
  set(environment ${DAXIE_TEST_ENVIRONMENT})
  foreach(entry IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" key "${entry}")
    list(FILTER environment EXCLUDE REGEX "^${key}=")
    list(APPEND environment "${entry}")
  endforeach()
  set(${variable} "${environment}" PARENT_SCOPE)
endfunction()

# daxie_add_test_run(<name> <program> [<NAME=value>...]) runs the test program
# <program> (a target) once more, whole, as the test <name>, in the pinned
# environment with the given entries (daxie_test_environment).
function(daxie_add_test_run name program)
  daxie_test_environment(environment ${ARGN})
  add_test(NAME ${name} COMMAND ${program})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

function(daxie_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SYSTEM_CODE_PAGE" "RESOURCE_LOCK;PREFIX" "SOURCES;LIBS;ENVIRONMENT;LABELS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main daxie_warnings)
  if(WIN32 AND NOT arg_SYSTEM_CODE_PAGE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/testing/Utf8CodePage.rc)
  endif()
  # A variable given in ENVIRONMENT replaces the pinned one of that name.
  daxie_test_environment(environment ${arg_ENVIRONMENT})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${arg_PREFIX}")
  # The properties are set on the discovered tests by a file of our own that
  # ctest reads after the list of tests: gtest_discover_tests' PROPERTIES
  # would split a list value such as ENVIRONMENT into separate arguments, and
  # only its first variable would be set.
  set(properties "ENVIRONMENT [==[${environment}]==]")
  if(arg_RESOURCE_LOCK)
    string(APPEND properties " RESOURCE_LOCK [==[${arg_RESOURCE_LOCK}]==]")
  endif()
  if(arg_LABELS)
    string(APPEND properties " LABELS [==[${arg_LABELS}]==]")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${script}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ${properties})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
