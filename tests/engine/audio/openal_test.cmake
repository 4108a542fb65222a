# The OpenAL backend's tests: their own executable, since the engine suite links no desktop backend.
add_executable(openal_tests ${CMAKE_CURRENT_LIST_DIR}/openal_audio_check.cpp)
target_include_directories(openal_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(openal_tests PRIVATE cc_engine_desktop GTest::gtest GTest::gtest_main)
gtest_discover_tests(openal_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
