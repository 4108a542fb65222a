# The showcase scene and the desktop backends.
#  - showcase_scene_tests: the showcase scene headless (null renderer and audio, real physics);
# Tests that need a display run under a virtual X server (Xvfb) with Mesa's software GL, and are
# skipped where xvfb-run is missing:
#  - showcase_screenshot_*: the showcase draws, writes a PNG, and screenshot_check looks at it, in
#    portrait and landscape windows so letterboxing is seen too. The frames give the heap time to
#    settle; the check runs the scene headless for as many to know where the coins lie;
#  - desktop_backend_tests: the GL renderer and the SDL window's input, case by case.
if(TARGET cc_showcase_scene)
  add_executable(showcase_scene_tests ${PROJECT_SOURCE_DIR}/app/showcase/tests/showcase_scene_test.cpp)
  target_link_libraries(showcase_scene_tests PRIVATE cc_showcase_scene GTest::gtest GTest::gtest_main)
  gtest_discover_tests(showcase_scene_tests DISCOVERY_TIMEOUT 60)
endif()

include(${PROJECT_SOURCE_DIR}/tests/xvfb.cmake)
if(XVFB_RUN AND TARGET cc_showcase)
  add_executable(screenshot_check ${CMAKE_CURRENT_LIST_DIR}/screenshot_check.cpp)
  target_link_libraries(screenshot_check PRIVATE cc_showcase_scene)
  foreach(size 540x960 960x540)
    add_test(NAME showcase_screenshot_${size}
             COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${XVFB_RUN} "-DXVFB_SERVER_ARGS=${CC_XVFB_SERVER_ARGS}" -DSHOWCASE=$<TARGET_FILE:cc_showcase>
                     -DCHECK=$<TARGET_FILE:screenshot_check> -DSIZE=${size} -DFRAMES=45
                     -DOUT=${CMAKE_CURRENT_BINARY_DIR}/showcase_${size}.png
                     -P ${CMAKE_CURRENT_LIST_DIR}/run_showcase_screenshot.cmake)
    # xvfb-run -a picks a free display by trying; two at once can pick the same one.
    set_tests_properties(showcase_screenshot_${size} PROPERTIES
                         ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1" TIMEOUT 120 RESOURCE_LOCK xvfb)
  endforeach()

  add_executable(desktop_backend_tests ${CMAKE_CURRENT_LIST_DIR}/gl_renderer_check.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/../platform/sdl_window_check.cpp)
  target_include_directories(desktop_backend_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(desktop_backend_tests PRIVATE cc_engine_desktop PkgConfig::SDL2 GTest::gtest GTest::gtest_main)
  cc_xvfb_command(xvfb 1280x1024x24)
  add_test(NAME desktop_backend_tests COMMAND ${xvfb} $<TARGET_FILE:desktop_backend_tests>)
  # D-Bus and Mesa's driver leave allocations behind at exit that are not ours (see
  # run_showcase_screenshot.cmake); leak checking stays on for the headless tests.
  set_tests_properties(desktop_backend_tests PROPERTIES
                       ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 180 RESOURCE_LOCK xvfb)
endif()
