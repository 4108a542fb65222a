# The web build in headless Chromium (tests/web/browser_test.py). scripts/web.sh makes the web build,
# not this one; without it, or without Chromium, the test prints why and counts as skipped. It runs
# only in the optimised pass (label long): the page is the same in both.
find_program(CC_TEST_PYTHON3 NAMES python3)
if(CC_TEST_PYTHON3)
  add_test(NAME web.BrowserPlaysThePage
           COMMAND ${CC_TEST_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/web/browser_test.py ${PROJECT_SOURCE_DIR}/build/web/app
                   --out ${CMAKE_CURRENT_BINARY_DIR}/browser-test)
  set_tests_properties(web.BrowserPlaysThePage PROPERTIES SKIP_RETURN_CODE 77 LABELS "web;long" TIMEOUT 600 RUN_SERIAL TRUE)
endif()
