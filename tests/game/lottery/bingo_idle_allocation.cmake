# The idle bingo machine's allocation count replaces the global operator new, so it has an
# executable of its own (as the engine's idle-frame check does).
add_executable(bingo_idle_allocation_tests ${CMAKE_CURRENT_LIST_DIR}/bingo_idle_allocation_check.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/../../support/headless_harness.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/../../support/counting_allocator.cpp)
target_include_directories(bingo_idle_allocation_tests PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR}/../..)
target_link_libraries(bingo_idle_allocation_tests PRIVATE cc_game cc_engine_bullet GTest::gtest GTest::gtest_main)
gtest_discover_tests(bingo_idle_allocation_tests DISCOVERY_TIMEOUT 60)
