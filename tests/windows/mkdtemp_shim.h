// mkdtemp for the Windows build of the unit tests, whose C library has
// none: the X's at the end of the pattern become random letters until a
// folder of that name can be made, which fails when one exists already, so
// that two tests never share a folder.
#pragma once

#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

inline char* mkdtemp(char* pattern) {
  const std::size_t length = std::strlen(pattern);
  if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) return nullptr;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = length - 6; i < length; ++i) pattern[i] = kLetters[pick(random)];
    std::error_code error;
    if (std::filesystem::create_directory(pattern, error)) return pattern;
    if (error) return nullptr;
  }
  return nullptr;
}
