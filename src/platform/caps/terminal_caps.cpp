#include "platform/caps/terminal_caps.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/caps/plain_format.h"
#include "platform/caps/terminal_traits.h"

namespace zt {
namespace {

std::string Str(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// The terminal database gives one answer for an entry that is missing and
// one it could not open, and tries its other folders after a failed open,
// so errno no longer tells. A descriptor that cannot be had now tells why
// it could not read: a limit on open files, or on memory.
CapsProblem WhyNotFound() {
  const int probe = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (probe >= 0) {
    close(probe);
    return {CapsProblem::Kind::kNoEntry};
  }
  if (errno == EMFILE || errno == ENFILE || errno == ENOMEM) return {CapsProblem::Kind::kUnreadable, errno};
  return {CapsProblem::Kind::kNoEntry};
}

// CSI, as ESC [ or as the one byte 0x9B.
bool PlacesCursorByAnsi(const TermCaps& caps) {
  return caps.cup.starts_with("\x1b[") || caps.cup.starts_with("\x9b");
}

constexpr const char* kAnsiCursorShown = "\x1b[?25h";  // DECTCEM: show the cursor
constexpr const char* kAnsiAttributesOff = "\x1b[0m";  // SGR 0: every attribute off, default colours

std::string OrAnsi(const TermCaps& caps, const std::string& own, const char* ansi) {
  if (!own.empty()) return own;
  return PlacesCursorByAnsi(caps) ? ansi : std::string();
}

}  // namespace

std::optional<TermCaps> LoadTermCaps(const std::string& term, std::span<const std::string> keyNames) {
  CapsProblem problem;
  return LoadTermCaps(term, problem, keyNames);
}

std::optional<TermCaps> LoadTermCaps(const std::string& term, CapsProblem& problem,
                                     std::span<const std::string> keyNames) {
  int error = 0;
  if (term.empty()) {
    problem = {CapsProblem::Kind::kNoEntry};
    return std::nullopt;
  }
  if (setupterm(term.c_str(), -1, &error) != OK) {
    problem = WhyNotFound();
    return std::nullopt;
  }
  TermCaps caps;
  caps.name = term;
  for (const auto& [name, field] : kStringCapabilities) caps.*field = Str(name);
  for (const auto& [name, field] : kNumberCapabilities) caps.*field = tigetnum(name);
  for (const auto& [name, field] : kFlagCapabilities) caps.*field = tigetflag(name) > 0;
  for (const std::string& name : keyNames)
    if (std::string bytes = Str(name.c_str()); !bytes.empty()) caps.keys.emplace_back(name, std::move(bytes));
  caps.linuxConsole = HasTrait({term}, Trait::kLinuxConsole);
  del_curterm(cur_term);
  cur_term = nullptr;
  if (caps.cup.empty()) {
    problem = {CapsProblem::Kind::kNoCursorAddressing};
    return std::nullopt;
  }
  return caps;
}

std::string CursorShownAtExit(const TermCaps& caps) { return OrAnsi(caps, caps.cnorm, kAnsiCursorShown); }
std::string AttributesOffAtExit(const TermCaps& caps) { return OrAnsi(caps, caps.sgr0, kAnsiAttributesOff); }

std::string FormatCap(const std::string& cap, int first, int second) {
  if (cap.empty()) return {};
  if (std::optional<std::string> plain = FormatPlain(cap, first, second)) return *plain;
  const char* out = tiparm(cap.c_str(), first, second);
  return out ? out : std::string{};
}

}  // namespace zt
