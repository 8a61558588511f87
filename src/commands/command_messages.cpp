/*
 * Words the messages that the commands share. The quoting functions turn raw text into something
 * printable, UnknownSetting builds on them to explain a name that was not found, and FileFailure
 * prints a file error and supplies the exit status.
 */
#include "commands/command_messages.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "commands/setting_names.h"
#include "commands/settings_commands.h"
#include "commands/value_text.h"

namespace zt {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kNamesShown = 3;

// Two names read "A or B", three "A, B or C". With four, no shown name is the last, so the list
// reads "A, B, C, ...".
std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t k = 0; k < names.size() && k < kNamesShown; ++k)
    list += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
  return names.size() > kNamesShown ? list + ", ..." : list;
}

}  // namespace

std::string Quoted(std::string_view bytes, TextEncoding encoding) {
  return "\"" + ShowBytes(bytes, encoding) + "\"";
}

// The limit counts bytes of the input, not the length shown. The dots stand outside the quotes, so
// they cannot be taken for part of the value.
std::string QuotedCut(std::string_view bytes, std::size_t limit, TextEncoding encoding) {
  if (bytes.size() <= limit) return Quoted(bytes, encoding);
  return Quoted(bytes.substr(0, limit), encoding) + "...";
}

std::string QuotedArgument(std::string_view text, TextEncoding encoding) {
  const std::string cut = text.size() > kQuotedValueBytes ? "..." : "";
  // Whole characters only: the cut never splits one into bytes to escape.
  std::size_t keep = std::min(text.size(), kQuotedValueBytes);
  // A byte of the form 10xxxxxx continues a UTF-8 character. If the first byte left out is one,
  // the cut moves back to that character's lead byte and drops it whole. Reading text[keep] is in
  // range because a cut means the text is longer.
  if (encoding == TextEncoding::kUtf8 && !cut.empty())
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  return "\"" + ShowText(text.substr(0, keep), encoding) + "\"" + cut;
}

std::string InThisDirectory() {
  // The error_code form does not throw, so a message can still be made when the directory cannot
  // be read.
  std::error_code error;
  const auto path = std::filesystem::current_path(error);
  return error ? "in the current directory" : "in " + path.string();
}

// A byte-order mark that an editor put at the start of a file, and blanks
// around the name, are invisible in the quotes: they are named.
std::string UnknownSetting(std::string_view name, TextEncoding encoding) {
  std::string about;
  std::string_view bare = name;
  // The mark goes first; left in place, it would hide a blank that follows it.
  if (bare.starts_with(kByteOrderMark)) {
    bare.remove_prefix(kByteOrderMark.size());
    about += "; it begins with a byte-order mark (\\xEF\\xBB\\xBF), which the file should not have";
  }
  const std::size_t first = bare.find_first_not_of(" \t");
  const std::size_t last = bare.find_last_not_of(" \t");
  // Covers an empty name, blanks alone and a mark alone, and must come before the positions are
  // used.
  if (first == std::string_view::npos) return "no setting's name in " + QuotedArgument(name, encoding);
  if (last + 1 < bare.size()) about += "; a blank before \"=\" is part of the name";
  if (first > 0) about += "; a blank before the name is part of it";
  bare = bare.substr(first, last + 1 - first);
  const std::vector<std::string> near = NearNames(bare);
  // Once the mark or blanks are described in words, the name is shown without them.
  const std::string shown = about.empty() ? QuotedArgument(name, encoding) : QuotedArgument(bare, encoding);
  const std::string hint =
      near.empty() ? " (no setting has a name like it; ztsetup --show lists them)" : "; did you mean " + Listed(near) + "?";
  return "unknown setting " + shown + about + hint;
}

int FileFailure(const std::exception& error, const CommandStreams& io) {
  const std::string_view message = error.what();
  const std::string_view name = kConfigFileName;
  // Puts io.file in place of the bare file name that opens the message and keeps the rest as it
  // is.
  if (message.starts_with(name)) io.err << "ztsetup: " << io.file << message.substr(name.size()) << '\n';
  else io.err << "ztsetup: " << message << '\n';
  return kFailed;
}

}  // namespace zt
