#pragma once
// Test helper (POSIX): a fixture with a folder of the test's own, made
// before each test and removed with everything in it after.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace quenzar::testing {

class InTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quenzar-cli-test-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

}  // namespace quenzar::testing
