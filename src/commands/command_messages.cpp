#include "commands/command_messages.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "commands/settings_commands.h"
#include "commands/value_text.h"

namespace zt {

std::string Quoted(std::string_view bytes, TextEncoding encoding) {
  return "\"" + ShowBytes(bytes, encoding) + "\"";
}

std::string QuotedArgument(std::string_view text, TextEncoding encoding) {
  return "\"" + ShowText(text, encoding) + "\"";
}

std::string InThisDirectory() {
  std::error_code error;
  const auto path = std::filesystem::current_path(error);
  return error ? "in the current directory" : "in " + path.string();
}

int FileFailure(const std::exception& error, const CommandStreams& io) {
  io.err << "ztsetup: " << error.what() << '\n';
  return kFailed;
}

}  // namespace zt
