# A short fuzz run of the save loaders (fuzz/), with a seed corpus written by our own encoder.
# The target needs clang's libFuzzer; without clang the test reports itself skipped and says why.
find_program(CC_FUZZ_CLANGXX NAMES clang++-14 clang++)

add_executable(save_seed_corpus ${PROJECT_SOURCE_DIR}/fuzz/save_seed_corpus.cpp)
target_include_directories(save_seed_corpus PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(save_seed_corpus PRIVATE cc_game)
set(fuzz_seeds ${CMAKE_CURRENT_BINARY_DIR}/fuzz/seeds)
set(fuzz_scratch ${CMAKE_CURRENT_BINARY_DIR}/fuzz/found)

if(CC_FUZZ_CLANGXX)
  include(ExternalProject)
  ExternalProject_Add(save_fuzz
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
    BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${CC_FUZZ_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DCC_SOURCE_DIR=${PROJECT_SOURCE_DIR} -G Ninja
    BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/fuzz/save_loaders_fuzz
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  # 60,000 inputs from a fixed seed: a few seconds, the same inputs every run. Longer runs are a
  # command: build/<preset>/fuzz/save_loaders_fuzz -max_total_time=600 <scratch> <seeds>.
  add_test(NAME save_loaders_fuzz
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                   ${CMAKE_BINARY_DIR}/fuzz/save_loaders_fuzz -seed=1 -runs=60000 -max_len=4096
                   -rss_limit_mb=1024 -print_final_stats=1 ${fuzz_scratch} ${fuzz_seeds})
  add_test(NAME save_loaders_fuzz_seeds COMMAND $<TARGET_FILE:save_seed_corpus> ${fuzz_seeds} ${fuzz_scratch})
  set_tests_properties(save_loaders_fuzz_seeds PROPERTIES FIXTURES_SETUP save_fuzz_corpus)
  set_tests_properties(save_loaders_fuzz PROPERTIES FIXTURES_REQUIRED save_fuzz_corpus TIMEOUT 300)
else()
  add_test(NAME save_loaders_fuzz
           COMMAND ${CMAKE_COMMAND} -E echo "skipped: no clang++ found, and the fuzz target needs clang's libFuzzer (Debian package clang)")
  set_tests_properties(save_loaders_fuzz PROPERTIES SKIP_REGULAR_EXPRESSION "skipped:")
endif()
