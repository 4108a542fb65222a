# The idle-frame allocation count replaces the global operator new, so it has an executable of its
# own. Under AddressSanitizer the replacement still hands every block to the sanitizer's malloc and
# free, so the count runs in that build too.
add_executable(idle_frame_allocation_tests ${CMAKE_CURRENT_LIST_DIR}/idle_frame_allocation_check.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/../../support/headless_harness.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/../../support/counting_allocator.cpp)
target_include_directories(idle_frame_allocation_tests PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR}/../..)
target_link_libraries(idle_frame_allocation_tests PRIVATE cc_engine cc_engine_bullet GTest::gtest GTest::gtest_main)
gtest_discover_tests(idle_frame_allocation_tests DISCOVERY_TIMEOUT 60)
