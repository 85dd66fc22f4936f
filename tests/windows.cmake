# The Windows program's tests, run under Wine on the build machine: the core's tests, and the
# program itself driven on a virtual X display. Every test shares one fresh Wine prefix, made by
# the first.
set(belmira_wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)
set(belmira_wine_environment "WINEPREFIX=${belmira_wine_prefix}" "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml=")

add_test(NAME wine_prefix
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_prefix.sh ${belmira_wine_prefix})
set_tests_properties(wine_prefix PROPERTIES TIMEOUT 120 FIXTURES_SETUP wine
  ENVIRONMENT "${belmira_wine_environment}")

# The other program of the list file's tests, which holds a file open shared with no one.
add_executable(hold_file generator/hold_file_win.cpp)
target_link_options(hold_file PRIVATE -municode -static)

belmira_add_gtest(list_file_tests generator/list_file_win_test.cpp)
add_dependencies(list_file_tests hold_file)
# Wine's ANSI code page follows the language: 1252 for English, and UTF-8 for Hindi, which has
# no ANSI code page of its own.
add_test(NAME list_file_tests_utf8 COMMAND list_file_tests)
set_tests_properties(generator_tests list_file_tests list_file_tests_utf8 PROPERTIES
  FIXTURES_REQUIRED wine)
set_tests_properties(generator_tests PROPERTIES ENVIRONMENT "${belmira_wine_environment}")
set_tests_properties(list_file_tests PROPERTIES
  ENVIRONMENT "${belmira_wine_environment};LANG=en_US.UTF-8;LC_ALL=;BELMIRA_EXPECTED_ACP=1252")
set_tests_properties(list_file_tests_utf8 PROPERTIES TIMEOUT 60
  ENVIRONMENT "${belmira_wine_environment};LANG=hi_IN.UTF-8;LC_ALL=;BELMIRA_EXPECTED_ACP=65001")
foreach(test generator_tests list_file_tests)
  target_link_options(${test} PRIVATE -static)
endforeach()
