// A fixture that runs each test in a fresh empty directory of its own, so
// that ZT.CNF and everything beside it belong to that test alone.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace zt::test {
// Apart from any helper of the same name elsewhere in the tests.
inline namespace core_files {

class ScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "ztsetup-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    std::filesystem::current_path(scratch_);
  }

  void TearDown() override {
    std::filesystem::current_path(home_);
    // A test may have left a read-only or odd entry; removal must not fail the run.
    std::error_code ignored;
    std::filesystem::permissions(scratch_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(scratch_, ignored);
  }

  static void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
  }

  // The bytes of a regular file; a directory, FIFO or device reads as a
  // marker, since reading it could fail or wait.
  static std::string ReadFile(const std::string& name) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(name, error)) return "(not a regular file)";
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The names in a directory, to see that nothing was created or left behind.
  static std::set<std::string> Entries(const std::string& directory = ".") {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
      names.insert(entry.path().filename().string());
    return names;
  }

  std::filesystem::path scratch_;

 private:
  std::filesystem::path home_;
};

}  // namespace core_files
}  // namespace zt::test
