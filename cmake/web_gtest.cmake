# GoogleTest for the wasm unit tests, compiled from Debian's googletest sources with the rest of the
# web build (one thread: the web build has none), under the names find_package(GTest) gives.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock)
  if(NOT TARGET GTest::${lib})  # googletest 1.12 names them itself
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
