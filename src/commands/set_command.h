#pragma once

#include <span>
#include <string_view>

#include "commands/settings_commands.h"

namespace zt {

// SetSettings for assignments read from source ("standard input", a
// quoted file), which the messages name with each assignment's line.
int SetSettingsOf(std::span<const Assignment> assignments, std::string_view source, const CommandStreams& io,
                  const WriteOptions& options);

}  // namespace zt
