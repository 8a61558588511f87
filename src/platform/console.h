// The PC console the pages draw on and read keys from. One console is
// installed at start-up: the terminal console in main, a scripted one in
// tests. Pages call the free functions below and never see which it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/keys/key.h"
#include "platform/text_screen.h"

namespace zt {

// What the user did next: pressed a key, or pasted text. A terminal that
// marks pastes (bracketed paste) tells them from typing, so that a pasted
// line is text for one field and never a run of keys that opens screens
// and ends fields; paste then holds its characters (Unicode code points)
// and key is unused.
struct UserInput {
  KeyPair key;
  std::optional<std::u32string> paste = std::nullopt;
};

class Console {
 public:
  virtual ~Console() = default;
  virtual TextScreen& Screen() = 0;
  // Blocks until the next key or paste; the terminal console first brings
  // the terminal up to date with the model.
  virtual UserInput NextInput() = 0;
  // A tone of hz for ticks of the PC clock (18.2 a second).
  virtual void Sound(int hz, int ticks) = 0;
  virtual void Bell() = 0;
};

// The console in force; installing nullptr leaves none.
void InstallConsole(Console* console);
Console& CurrentConsole();

// Screen operations on the installed console's model.
void SetColours(int foreground, int background);
void SetColours(int foreground, int background, int border);
void ClearScreen();
void Locate(int row, int column);
void Locate(int row, int column, bool visible);
void PrintText(std::string_view text);
void PokeCells(int row, int column, std::string_view text, std::uint8_t attribute);
int CursorRow();
int CursorColumn();
bool CursorVisible();
void SetCursorVisible(bool visible);
CursorShape GetCursorShape();
void SetCursorShape(CursorShape shape);

// Keys and pastes in the order they came; both flip the Insert toggle
// whenever they deliver Ins, and block until there is something, so no
// caller ever polls. WaitKey passes over pastes.
UserInput WaitInput();
KeyPair WaitKey();

// The keyboard's Insert toggle: one state for the whole run (on means insert).
bool InsertToggle();
void SetInsertToggle(bool on);

// Sound.
void Tone(int hz, int ticks);
void Bell();

}  // namespace zt
