// A fuzz target's input read from the front: bytes past the end read as 0,
// so that every input, however short, drives a whole run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zt::fuzz {

struct Input {
  std::string_view bytes;
  std::uint8_t Next() {
    if (bytes.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(bytes.front());
    bytes.remove_prefix(1);
    return byte;
  }
  // Up to count bytes; fewer where the input runs out.
  std::string_view Take(std::size_t count) {
    const std::string_view taken = bytes.substr(0, count);
    bytes.remove_prefix(taken.size());
    return taken;
  }
};

}  // namespace zt::fuzz
