#include "platform/caps/terminal_caps.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace zt {
namespace {

std::string Str(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// The standard key capabilities the decoder can use, besides kf1..kf63.
constexpr const char* kKeyCaps[] = {
    "kcuu1", "kcud1", "kcub1", "kcuf1", "khome", "kend", "kpp", "knp", "kich1", "kdch1",
    "kcbt", "kbs", "kent", "ka1", "ka3", "kb2", "kc1", "kc3", "kLFT", "kRIT", "kHOM", "kEND",
    "kUP", "kDN", "kNXT", "kPRV", "kIC", "kDC",
};

// xterm-style extended names carry the modifier as a digit: 3 Alt, 5 Ctrl ...
constexpr const char* kModifiedStems[] = {"kLFT", "kRIT", "kUP", "kDN", "kHOM", "kEND",
                                          "kNXT", "kPRV", "kIC", "kDC"};

void AddKey(TermCaps& caps, const std::string& name) {
  std::string value = Str(name.c_str());
  if (!value.empty()) caps.keys.emplace_back(name, value);
}

void ReadKeys(TermCaps& caps) {
  for (const char* name : kKeyCaps) AddKey(caps, name);
  for (int n = 0; n <= 63; ++n) AddKey(caps, "kf" + std::to_string(n));
  for (const char* stem : kModifiedStems)
    for (int modifier = 2; modifier <= 8; ++modifier) AddKey(caps, stem + std::to_string(modifier));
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

std::optional<TermCaps> LoadTermCaps(const std::string& term) {
  CapsProblem problem;
  return LoadTermCaps(term, problem);
}

std::optional<TermCaps> LoadTermCaps(const std::string& term, CapsProblem& problem) {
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
  caps.cup = Str("cup");
  caps.hpa = Str("hpa");
  caps.vpa = Str("vpa");
  caps.cuf = Str("cuf");
  caps.cuf1 = Str("cuf1");
  caps.cub = Str("cub");
  caps.cub1 = Str("cub1");
  caps.cud1 = Str("cud1");
  caps.cr = Str("cr");
  caps.home = Str("home");
  caps.clear = Str("clear");
  caps.el = Str("el");
  caps.ech = Str("ech");
  caps.rep = Str("rep");
  caps.ich = Str("ich");
  caps.ich1 = Str("ich1");
  caps.dch = Str("dch");
  caps.dch1 = Str("dch1");
  caps.setaf = Str("setaf");
  caps.setab = Str("setab");
  caps.sgr0 = Str("sgr0");
  caps.bold = Str("bold");
  caps.rev = Str("rev");
  caps.smacs = Str("smacs");
  caps.rmacs = Str("rmacs");
  caps.acsc = Str("acsc");
  caps.enacs = Str("enacs");
  caps.civis = Str("civis");
  caps.cnorm = Str("cnorm");
  caps.Ss = Str("Ss");
  caps.Se = Str("Se");
  caps.Cs = Str("Cs");
  caps.Cr = Str("Cr");
  caps.BE = Str("BE");
  caps.BD = Str("BD");
  caps.PS = Str("PS");
  caps.PE = Str("PE");
  caps.smcup = Str("smcup");
  caps.rmcup = Str("rmcup");
  caps.smkx = Str("smkx");
  caps.rmkx = Str("rmkx");
  caps.bel = Str("bel");
  caps.colors = tigetnum("colors");
  caps.bce = tigetflag("bce") > 0;
  caps.am = tigetflag("am") > 0;
  caps.xenl = tigetflag("xenl") > 0;
  ReadKeys(caps);
  caps.linuxConsole = term == "linux" || term.starts_with("linux-");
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

namespace {

// The part of terminfo's parameter language that cursor motion, erasing and
// repeating use: %i, %p1, %p2, %d, %c, %{n}, %+, %- and %%. tiparm parses a
// capability afresh on every call, and a paint weighs thousands of moves;
// anything beyond this part (conditionals, as in setaf) is left to tiparm.
std::optional<std::string> FormatPlain(std::string_view cap, int first, int second) {
  int params[2] = {first, second};
  int stack[4];
  int depth = 0;
  std::string out;
  for (std::size_t at = 0; at < cap.size(); ++at) {
    if (cap[at] != '%') {
      out += cap[at];
      continue;
    }
    if (++at == cap.size()) return std::nullopt;
    const char op = cap[at];
    if (op == '%') {
      out += '%';
    } else if (op == 'i') {
      ++params[0];
      ++params[1];
    } else if (op == 'p' && at + 1 < cap.size() && (cap[at + 1] == '1' || cap[at + 1] == '2') && depth < 4) {
      stack[depth++] = params[cap[++at] - '1'];
    } else if (op == '{' && depth < 4) {
      std::size_t close = cap.find('}', at);
      if (close == std::string_view::npos || close == at + 1) return std::nullopt;
      int value = 0;
      for (std::size_t digit = at + 1; digit < close; ++digit) {
        if (cap[digit] < '0' || cap[digit] > '9') return std::nullopt;
        value = value * 10 + (cap[digit] - '0');
      }
      stack[depth++] = value;
      at = close;
    } else if ((op == '+' || op == '-') && depth >= 2) {
      --depth;
      stack[depth - 1] = op == '+' ? stack[depth - 1] + stack[depth] : stack[depth - 1] - stack[depth];
    } else if (op == 'd' && depth >= 1) {
      out += std::to_string(stack[--depth]);
    } else if (op == 'c' && depth >= 1 && stack[depth - 1] > 0 && stack[depth - 1] < 256) {
      out += static_cast<char>(stack[--depth]);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace

std::string FormatCap(const std::string& cap, int first, int second) {
  if (cap.empty()) return {};
  if (std::optional<std::string> plain = FormatPlain(cap, first, second)) return *plain;
  const char* out = tiparm(cap.c_str(), first, second);
  return out ? out : std::string{};
}

}  // namespace zt
