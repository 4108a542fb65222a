# The pusher table through the real renderer, under a virtual X server (Xvfb) with Mesa's software
# GL; skipped where xvfb-run is missing. Included from tests/CMakeLists.txt.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_executable(table_screenshot_check ${CMAKE_CURRENT_LIST_DIR}/table_screenshot_check.cpp)
  target_include_directories(table_screenshot_check PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(table_screenshot_check PRIVATE cc_game cc_engine_bullet cc_engine_desktop GTest::gtest GTest::gtest_main)
  add_test(NAME table_screenshot
           COMMAND ${XVFB_RUN} -a -s "-screen 0 2048x2400x24" $<TARGET_FILE:table_screenshot_check>
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # D-Bus and Mesa's driver, which SDL loads for a real window, leave allocations behind at exit
  # that are not ours; leak checking stays on for every test that runs without a display.
  set_tests_properties(table_screenshot PROPERTIES
                       ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300 RESOURCE_LOCK xvfb)
endif()
