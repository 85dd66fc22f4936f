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

if(NOT BELMIRA_CORE_ONLY)
  # What the end-to-end test reads of the window that X does not show: its window styles.
  add_executable(window_style windows/window_style_win.cpp)
  target_link_options(window_style PRIVATE -municode -static)

  # The program under Wine on a virtual X display, driven with xdotool as a person would, in a
  # fresh prefix of its own.
  add_test(NAME belmira_exe_e2e
    COMMAND xvfb-run -a -s "-screen 0 1280x800x24 -noreset"
            ${CMAKE_CURRENT_SOURCE_DIR}/windows/drive_belmira_exe.sh $<TARGET_FILE:belmira>
            $<TARGET_FILE:hold_file> $<TARGET_FILE:window_style> ${BELMIRA_HOMEPAGE})
  set_tests_properties(belmira_exe_e2e PROPERTIES TIMEOUT 180 ENVIRONMENT
    "WINEPREFIX=${belmira_wine_prefix}-e2e;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;BELMIRA_WINE=${CMAKE_CROSSCOMPILING_EMULATOR};LANG=en_US.UTF-8;LC_ALL=")

  # The program's UI Automation tree as a Windows screen reader's client reads it; it needs
  # Wine 10 or later, and skips on an older Wine, which hangs the program.
  add_executable(uia_tree windows/uia_tree_win.cpp)
  target_link_libraries(uia_tree PRIVATE ole32 oleaut32)
  target_link_options(uia_tree PRIVATE -municode -static)
  add_test(NAME belmira_exe_uia
    COMMAND xvfb-run -a -s "-screen 0 1280x800x24 -noreset"
            ${CMAKE_CURRENT_SOURCE_DIR}/windows/read_uia_tree.sh $<TARGET_FILE:belmira>
            $<TARGET_FILE:uia_tree>)
  set_tests_properties(belmira_exe_uia PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77 ENVIRONMENT
    "WINEPREFIX=${belmira_wine_prefix}-uia;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;BELMIRA_WINE=${CMAKE_CROSSCOMPILING_EMULATOR};LANG=en_US.UTF-8;LC_ALL=")
endif()

# The installer, which scripts/build-windows makes in BELMIRA_WINDOWS_FOLDER beside the program
# after the build: read back, installed, upgraded and uninstalled with Wine's msiexec.
if(BELMIRA_WINDOWS_FOLDER)
  add_test(NAME belmira_msi
    COMMAND xvfb-run -a -s "-screen 0 1280x800x24 -noreset"
            ${CMAKE_CURRENT_SOURCE_DIR}/windows/check_msi.sh
            ${BELMIRA_WINDOWS_FOLDER}/Belmira-${PROJECT_VERSION}-x64.msi ${BELMIRA_WINDOWS_FOLDER}
            ${BELMIRA_HOMEPAGE})
  set_tests_properties(belmira_msi PROPERTIES TIMEOUT 300 ENVIRONMENT
    "WINEPREFIX=${belmira_wine_prefix}-msi;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;BELMIRA_WINE=${CMAKE_CROSSCOMPILING_EMULATOR};LANG=en_US.UTF-8;LC_ALL=")
endif()
