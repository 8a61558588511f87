// What one read of the console's input queue gives: keys, a resize, or a
// paste. In key-event mode the console never marks a paste (Windows
// Terminal's marks reach only programs that read VT input), so a paste is
// told by how it comes: a person's key arrives alone in a queue that was
// empty, while a paste puts all its characters there at once. A queue that
// holds several events because the program was busy holds keys typed
// ahead, and they stay keys. Pure, and free of the system's headers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/keys/key.h"
#include "platform/windows/console_key_events.h"

namespace zt {

struct ConsoleEvent {
  enum class Kind : std::uint8_t {
    kKey,     // key
    kResize,  // WINDOW_BUFFER_SIZE_EVENT
    kOther,   // focus, menu and mouse events, which change nothing here
  };
  Kind kind = Kind::kKey;
  ConsoleKeyEvent key = {};
};

struct ConsoleInput {
  enum class Kind : std::uint8_t {
    kKey,      // key
    kRefused,  // a character that code page 437 lacks
    kPaste,    // paste: its characters, line ends included (the line editor keeps the first line)
    kResize,   // the window's size changed: ask it again and repaint
  };
  Kind kind = Kind::kKey;
  KeyPair key = {};
  std::u32string paste = {};
  bool operator==(const ConsoleInput&) const = default;
};

// A paste longer than this keeps only its start, as on a terminal: no
// field is wider than the screen, and only its first line is typed.
inline constexpr std::size_t kLongestConsolePaste = 4096;

// The inputs of the events of one read, in order. queueWasEmpty: the read
// followed a wait on an empty queue. Then events that type text and
// nothing else, two characters or more of them, are one paste; anything
// else (a function or cursor key, a key with Ctrl or Alt, Esc, Backspace,
// a key held down) shows them to be keys.
std::vector<ConsoleInput> InputsOfBatch(std::span<const ConsoleEvent> events, bool queueWasEmpty);

// The batches of one session in turn. A paste that the console hands over
// in pieces goes on while text follows it: a piece that came while the
// program was busy with the one before is no typing ahead.
class ConsoleBatches {
 public:
  std::vector<ConsoleInput> Inputs(std::span<const ConsoleEvent> events, bool queueWasEmpty);

 private:
  bool pasting_ = false;  // the last batch was a paste
};

}  // namespace zt
