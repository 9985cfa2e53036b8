# daxie_add_test(<name> SOURCES <files...> LIBS <targets...> [ENVIRONMENT <k=v...>])
#
# Every test runs in the same pinned environment: a UTF-8 locale, a time zone
# far from UTC, and Qt's offscreen platform, so no result depends on the
# machine or the developer's shell.
find_package(GTest REQUIRED)
include(GoogleTest)

set(DAXIE_TEST_ENVIRONMENT
  "LC_ALL=C.UTF-8" "LANG=C.UTF-8" "TZ=Asia/Kolkata" "QT_QPA_PLATFORM=offscreen")

function(daxie_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;ENVIRONMENT")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main daxie_warnings)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${DAXIE_TEST_ENVIRONMENT};${arg_ENVIRONMENT}")
endfunction()
