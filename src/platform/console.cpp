/*
 * Forwards the pages' free functions to the one installed console: drawing and cursor calls go
 * through Model() to its screen, input and sound to the console itself. A console must be
 * installed before any of these calls; only the Insert toggle's getter and setter work without
 * one.
 */
#include "platform/console.h"

#include <stdexcept>

namespace zt {
namespace {

// Not owned: nothing here deletes it, so it must outlive its use or be replaced first.
Console* installed = nullptr;
// Held outside the console, so installing another one does not reset it.
bool insertToggle = false;  // the PC keyboard starts in overtype

TextScreen& Model() { return CurrentConsole().Screen(); }

}  // namespace

void InstallConsole(Console* console) { installed = console; }

Console& CurrentConsole() {
  if (installed == nullptr) throw std::logic_error("no console installed");
  return *installed;
}

void SetColours(int foreground, int background) { Model().SetColours(foreground, background); }
void SetColours(int foreground, int background, int border) {
  Model().SetColours(foreground, background, border);
}
void ClearScreen() { Model().Clear(); }
void Locate(int row, int column) { Model().Locate(row, column); }
void Locate(int row, int column, bool visible) { Model().Locate(row, column, visible); }
void PrintText(std::string_view text) { Model().Print(text); }
void PokeCells(int row, int column, std::string_view text, std::uint8_t attribute) {
  Model().Poke(row, column, text, attribute);
}
int CursorRow() { return Model().CursorRow(); }
int CursorColumn() { return Model().CursorColumn(); }
bool CursorVisible() { return Model().CursorVisible(); }
void SetCursorVisible(bool visible) { Model().SetCursorVisible(visible); }
CursorShape GetCursorShape() { return Model().Shape(); }
void SetCursorShape(CursorShape shape) { Model().SetCursorShape(shape); }

UserInput WaitInput() {
  UserInput input = CurrentConsole().NextInput();
  // A paste leaves key unused, so it is ruled out before key is tested.
  if (!input.paste && input.key.code == 0 && input.key.scan == scan::kIns) insertToggle = !insertToggle;
  return input;
}

KeyPair WaitKey() {
  for (;;) {
    // Going through WaitInput, not NextInput, flips the toggle exactly once per Ins.
    UserInput input = WaitInput();
    if (!input.paste) return input.key;
  }
}

bool InsertToggle() { return insertToggle; }
void SetInsertToggle(bool on) { insertToggle = on; }

void Tone(int hz, int ticks) { CurrentConsole().Sound(hz, ticks); }
void Bell() { CurrentConsole().Bell(); }

}  // namespace zt
