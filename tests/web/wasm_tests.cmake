# Unit tests built for wasm and run under node: what the browser's compiler, standard library and
# number formats could change (coroutine sequences on the std::experimental shim, random draws, the
# save files' byte layout, painted pictures and synthesised sounds, the status object). Physics
# tables are left to the desktop: wasm's floating point differs from x86's, so scenes drift apart
# (see the web build's notes), and the browser test plays the table instead.
set(wasm_test_dirs engine/core engine/sequence engine/assets engine/platform game/state app)
set(sources)
foreach(dir ${wasm_test_dirs})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
  list(APPEND sources ${found})
endforeach()
# Death tests and the tests that run the game as a child process need a second process, which a
# wasm program cannot start.
list(FILTER sources EXCLUDE REGEX "engine/core/check_test\\.cpp$")
list(FILTER sources EXCLUDE REGEX "(game/state/save_kill|app/headless_exit|app/no_display|app/screenshot_exit|app/stop_signal)_test\\.cpp$")
# Built only when asked for (the web-tests build preset), in the page's own tree: the page's build
# is not slowed by them, and the tests reuse its compiled libraries instead of a second tree's.
add_executable(wasm_unit_tests EXCLUDE_FROM_ALL ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/headless_harness.cpp)
target_include_directories(wasm_unit_tests PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(wasm_unit_tests PRIVATE cc_app ZLIB::ZLIB GTest::gtest GTest::gmock GTest::gtest_main)
# Real files (the tests' folders, the system's fonts) through node; no browser APIs.
target_link_options(wasm_unit_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sWASM_ASYNC_COMPILATION=0
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -lopenal
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/app/web/shell/deps.json")
# The web build has no exceptions (cmake/web.cmake): a throw ends the program there, which is still
# loud, but these tests catch the throw to look at it.
set(needs_exceptions SequenceTest.AnExceptionEndsOnlyItsSequenceAndIsLogged
                     GameContextTest.AComponentInASceneBuiltWithoutAContextFailsLoudly
                     Wallet.AReasonThatDoesNotFitTheChangeIsAWiringFault)
# And these stage the operating system's failures (a file size limit standing in for a full
# disk, a named pipe, a temporary file's writer that has exited), which a wasm program's file
# system under node does not reproduce: the limit is not enforced, there are no other processes.
set(needs_the_os AssetCacheTest.AFullDiskLeavesNoTemporaryAndStopsStoring
                 AssetCacheTest.TidyingRemovesOnlyTemporariesLeftByWritersThatAreGone
                 SaveStorageTest.NothingInTheTemporaryFilesPlaceBlocksSaving
                 SaveStorageTest.AFileThatCannotBeWrittenInFullReplacesNothing)
list(JOIN needs_exceptions ":" needs_exceptions)
list(JOIN needs_the_os ":" needs_the_os)
add_test(NAME wasm.UnitTests COMMAND node --no-experimental-fetch $<TARGET_FILE:wasm_unit_tests>
                                     --gtest_filter=-${needs_exceptions}:${needs_the_os})
set_tests_properties(wasm.UnitTests PROPERTIES ENVIRONMENT "CC_TEST_DATA=${CMAKE_CURRENT_BINARY_DIR}/data;NODE_PATH=/usr/share/nodejs")

# Every character the game draws is in the page's cut-down fonts: the list of any that are not.
set(web_fonts ${CMAKE_BINARY_DIR}/app/fonts)
add_dependencies(wasm_unit_tests cc_web_fonts)
add_test(NAME web.FontsHoldEveryDrawnCharacter
         COMMAND node --no-experimental-fetch $<TARGET_FILE:drawn-characters>
                 --check ${web_fonts}/DejaVuSans-Bold.ttf ${web_fonts}/NotoSansCJKjp-Bold.otf)
