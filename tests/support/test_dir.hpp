#pragma once
// A fresh folder for one test: ctest runs every test in its own process, in parallel, so tests of
// one fixture must not share a folder. Under the build's test data folder when CTest sets it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace test {

inline std::filesystem::path FreshTestDir(const std::string& prefix) {
    const char* base = std::getenv("CC_TEST_DATA");
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix;
    if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
    const std::filesystem::path dir = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / name;
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace test
