# The web build in headless Chromium (tests/web/browser_test.py). scripts/web.sh makes the web build,
# not this one; without it the test prints why and counts as skipped, while a web build without
# Chromium to test it fails. It runs only in the optimised pass (label long): the page is the same
# in both. The step benchmark of this build, when there is one, gives the native figure beside the
# browser's frame times.
find_program(CC_TEST_PYTHON3 NAMES python3)
if(CC_TEST_PYTHON3)
  set(native_bench)
  if(CC_BUILD_BENCH)
    set(native_bench --native-bench ${CMAKE_BINARY_DIR}/bench/main_game_bench)
  endif()
  add_test(NAME web.BrowserPlaysThePage
           COMMAND ${CC_TEST_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/web/browser_test.py ${PROJECT_SOURCE_DIR}/build/web/app
                   --out ${CMAKE_CURRENT_BINARY_DIR}/browser-test ${native_bench})
  set_tests_properties(web.BrowserPlaysThePage PROPERTIES SKIP_RETURN_CODE 77 LABELS "web;long" TIMEOUT 900 RUN_SERIAL TRUE)
endif()
