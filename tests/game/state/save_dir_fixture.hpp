/*
 * Supplies the fixture for tests that read and write real files, with helpers that move whole
 * files in and out as bytes.
 */
#pragma once
// A fresh, empty data directory per test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace game::testing {

class SaveDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests running in parallel out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("cc_save_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        // Process ids get reused, so an earlier run that was cut off may have left files under
        // this name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::vector<uint8_t> FileBytes(const std::string& name) const {
        // A missing file reads as an empty vector, the same as an empty file.
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void PutFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir_;
};

}  // namespace game::testing
