# The pusher table through the real renderer, under a virtual X server (Xvfb) with Mesa's software
# GL; skipped where xvfb-run is missing. Included from tests/CMakeLists.txt.
include(${PROJECT_SOURCE_DIR}/tests/xvfb.cmake)
if(XVFB_RUN)
  add_executable(table_screenshot_check ${CMAKE_CURRENT_LIST_DIR}/table_screenshot_check.cpp)
  target_include_directories(table_screenshot_check PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(table_screenshot_check PRIVATE cc_game cc_engine_bullet cc_engine_desktop GTest::gtest GTest::gtest_main)
  cc_xvfb_command(xvfb 2048x2400x24)
  add_test(NAME table_screenshot
           COMMAND ${xvfb} $<TARGET_FILE:table_screenshot_check>
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # D-Bus and Mesa's driver, which SDL loads for a real window, leave allocations behind at exit
  # that are not ours; leak checking stays on for every test that runs without a display.
  set_tests_properties(table_screenshot PROPERTIES
                       ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300 RESOURCE_LOCK xvfb)
endif()

# The front end walked by scripted touches, with a picture of every screen in both languages.
if(XVFB_RUN)
  add_executable(front_end_walk_check ${CMAKE_CURRENT_LIST_DIR}/front_end_walk_check.cpp)
  target_include_directories(front_end_walk_check PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(front_end_walk_check PRIVATE cc_game cc_engine_bullet cc_engine_desktop GTest::gtest GTest::gtest_main)
  cc_xvfb_command(xvfb 1280x1024x24)
  add_test(NAME front_end_walk
           COMMAND ${xvfb} $<TARGET_FILE:front_end_walk_check>
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(front_end_walk PROPERTIES
                       ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0;CC_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data"
                       TIMEOUT 300 RESOURCE_LOCK xvfb)
endif()

# Every screen and state in both languages, pictures written for the docs; each caption drawn whole.
if(XVFB_RUN)
  add_executable(screen_tour_check ${CMAKE_CURRENT_LIST_DIR}/screen_tour_check.cpp)
  target_include_directories(screen_tour_check PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(screen_tour_check PRIVATE cc_game cc_engine_bullet cc_engine_desktop GTest::gtest GTest::gtest_main)
  add_test(NAME screen_tour
           COMMAND ${XVFB_RUN} -a -s "-noreset -screen 0 1280x1024x24" $<TARGET_FILE:screen_tour_check>
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(screen_tour PROPERTIES
                       ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0;CC_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data"
                       TIMEOUT 300 RESOURCE_LOCK xvfb)
endif()
