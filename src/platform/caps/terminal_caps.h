// platform/caps/: what the terminal can do, from the terminal database. It
// includes nothing of the program's own: everything else builds on it.
//
// What a terminal can do, read once from the terminal database (terminfo)
// into plain strings, so the renderer and the key decoder are pure code over
// data and can be tested for any TERM without a terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zt {

struct TermCaps {
  std::string name;  // the TERM it was loaded for

  // Output capabilities; an empty string means the terminal lacks it.
  std::string cup;    // cursor to row, column (0-based; format with tiparm)
  std::string hpa;    // cursor to column
  std::string vpa;    // cursor to row
  std::string cuf;    // cursor right n
  std::string cuf1;   // cursor right one
  std::string cub;    // cursor left n
  std::string cub1;   // cursor left one (often BS)
  std::string cud1;   // cursor down one (often LF)
  std::string cr;     // carriage return
  std::string home;   // cursor home
  std::string clear;  // clear the screen
  std::string el;     // erase to end of line
  std::string ech;    // erase n characters
  std::string rep;    // repeat a character n times
  std::string ich;    // insert n blank characters / one blank character
  std::string ich1;
  std::string dch;    // delete n characters / one character
  std::string dch1;
  std::string setaf;  // foreground colour
  std::string setab;  // background colour
  std::string sgr0;   // all attributes off
  std::string bold;
  std::string rev;
  std::string smacs;  // line-drawing character set on / off, and its map
  std::string rmacs;
  std::string acsc;
  std::string enacs;  // enable the line-drawing set (designates it where smacs shifts to it)
  std::string civis;  // cursor hidden / normal / very visible
  std::string cnorm;
  std::string Ss;     // cursor style (DECSCUSR) and its reset
  std::string Se;
  std::string Cs;     // cursor colour (an OSC 12 colour text) and its reset
  std::string Cr;
  std::string BE;     // bracketed paste on / off, and the marks around a paste
  std::string BD;
  std::string PS;
  std::string PE;
  std::string smcup;  // alternate screen on / off
  std::string rmcup;
  std::string smkx;   // keypad transmit mode on / off
  std::string rmkx;
  std::string bel;
  int colors = 0;     // 0 or -1: no colour
  bool bce = false;   // erasing uses the current background colour
  bool am = false;    // auto margins
  bool xenl = false;  // newline glitch: the cursor waits after column 80

  // The key strings of this terminal that the loader was asked for:
  // (capability name, bytes), for the names the terminal has.
  std::vector<std::pair<std::string, std::string>> keys;

  // The Linux console, whose cursor shape and tone have their own sequences.
  bool linuxConsole = false;
};

// The capabilities above by their terminfo names: the loader reads these and
// no others, and the renderer takes the padding out of every string.
template <typename Value>
struct Capability {
  const char* name;
  Value TermCaps::* field;
};

inline constexpr Capability<std::string> kStringCapabilities[] = {
    {"cup", &TermCaps::cup},     {"hpa", &TermCaps::hpa},     {"vpa", &TermCaps::vpa},
    {"cuf", &TermCaps::cuf},     {"cuf1", &TermCaps::cuf1},   {"cub", &TermCaps::cub},
    {"cub1", &TermCaps::cub1},   {"cud1", &TermCaps::cud1},   {"cr", &TermCaps::cr},
    {"home", &TermCaps::home},   {"clear", &TermCaps::clear}, {"el", &TermCaps::el},
    {"ech", &TermCaps::ech},     {"rep", &TermCaps::rep},     {"ich", &TermCaps::ich},
    {"ich1", &TermCaps::ich1},   {"dch", &TermCaps::dch},     {"dch1", &TermCaps::dch1},
    {"setaf", &TermCaps::setaf}, {"setab", &TermCaps::setab}, {"sgr0", &TermCaps::sgr0},
    {"bold", &TermCaps::bold},   {"rev", &TermCaps::rev},     {"smacs", &TermCaps::smacs},
    {"rmacs", &TermCaps::rmacs}, {"acsc", &TermCaps::acsc},   {"enacs", &TermCaps::enacs},
    {"civis", &TermCaps::civis}, {"cnorm", &TermCaps::cnorm}, {"Ss", &TermCaps::Ss},
    {"Se", &TermCaps::Se},       {"Cs", &TermCaps::Cs},       {"Cr", &TermCaps::Cr},
    {"BE", &TermCaps::BE},       {"BD", &TermCaps::BD},       {"PS", &TermCaps::PS},
    {"PE", &TermCaps::PE},       {"smcup", &TermCaps::smcup}, {"rmcup", &TermCaps::rmcup},
    {"smkx", &TermCaps::smkx},   {"rmkx", &TermCaps::rmkx},   {"bel", &TermCaps::bel},
};
inline constexpr Capability<int> kNumberCapabilities[] = {{"colors", &TermCaps::colors}};
inline constexpr Capability<bool> kFlagCapabilities[] = {
    {"bce", &TermCaps::bce}, {"am", &TermCaps::am}, {"xenl", &TermCaps::xenl}};


// Why no entry could be loaded for a TERM.
struct CapsProblem {
  enum class Kind : std::uint8_t {
    kNoEntry,              // the terminal database knows no such terminal
    kUnreadable,           // the database could not be read: error says why (too many open files ...)
    kNoCursorAddressing,   // the entry cannot place the cursor (dumb, a printing terminal)
  };
  Kind kind = Kind::kNoEntry;
  int error = 0;  // an errno value, for kUnreadable
};

// Loads the entry for term, with the key capabilities named in keyNames (the
// key tables own those names); nothing when the terminal database has no
// usable entry for it, and then problem says why.
std::optional<TermCaps> LoadTermCaps(const std::string& term, CapsProblem& problem,
                                     std::span<const std::string> keyNames = {});
std::optional<TermCaps> LoadTermCaps(const std::string& term, std::span<const std::string> keyNames = {});

// The bytes of the hand-back that show the cursor and turn every attribute
// off: the entry's cnorm and sgr0, or where it lacks one, for a terminal
// that places its cursor by ANSI control sequences, the standard CSI ? 25 h
// and CSI 0 m as a last resort. Empty for a terminal of another kind, which
// would show such bytes as text.
std::string CursorShownAtExit(const TermCaps& caps);
std::string AttributesOffAtExit(const TermCaps& caps);

// Formats a parameterised capability, such as cup or setaf: by FormatPlain
// where it can (see plain_format.h), else by tiparm. Empty when the terminal
// lacks it, or when a value of it would leave int.
std::string FormatCap(const std::string& cap, int first, int second = 0);

}  // namespace zt
