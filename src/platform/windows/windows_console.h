// The PC console on the Windows console. The model is the truth: pages
// draw into it, and just before the program waits for a key, sounds or
// ends, the console window is brought up to date with it, on a screen
// buffer of the program's own, so that the user's screen, cursor and
// colours stay as they were underneath. Keys come from the console's key
// events.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/console.h"
#include "platform/windows/console_drawing.h"
#include "platform/windows/console_hand_back.h"
#include "platform/windows/console_input_batch.h"
#include "platform/windows/console_session.h"

namespace zt {

// Thrown from the key wait when the program must end with status: Ctrl-C
// or Ctrl-Break as an event (130), a closed window or a console that has
// gone (129), F10 behind the too-small notice (0). Deliberately no
// std::exception, so that nothing that handles the program's own errors
// catches it.
struct ConsoleSessionEnd {
  int status = 0;
};
inline constexpr int kConsoleGoneStatus = 129;  // as after a hang-up on Unix

class WindowsConsole : public Console {
 public:
  WindowsConsole(HANDLE input, HANDLE output, ConsoleDrawingWay way);
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  // Makes the program's screen buffer active and sets the modes, with the
  // hand-back armed and the control handler installed. False (GetLastError
  // set) when the console refuses.
  bool Start();
  bool DrawsWithVt() const { return drawing_ && drawing_->DrawsWithVt(); }

  // Sends what the window lacks to show the model, then the bells held
  // back; false when the console has gone.
  bool Present();

  TextScreen& Screen() override { return screen_; }
  // The next key or paste: at once when one is waiting, else after
  // presenting. Resizes are dealt with on the way; a control event, a
  // console that has gone and F10 behind the too-small notice throw
  // ConsoleSessionEnd.
  UserInput NextInput() override;
  // A refused key's bell is held while more input waits, and the bells of
  // a burst ring together once it is over. A tone is the bell, as on a
  // terminal.
  void Sound(int hz, int ticks) override;
  void Bell() override;

 private:
  bool EventsWaiting();
  void ReadEvents(bool queueWasEmpty);
  void WaitForEvents();
  void EndIfAsked();
  void FitBufferToWindow(bool repaint);
  [[noreturn]] void ConsoleGone();

  HANDLE input_;
  HANDLE output_;
  ConsoleDrawingWay way_;
  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  ConsoleState original_;
  std::optional<ConsoleDrawing> drawing_;
  int rows_ = 0;  // the window's size, as the drawing has it
  int columns_ = 0;
  TextScreen screen_;
  ConsoleBatches batches_;
  std::deque<ConsoleInput> inputs_;  // read and not yet delivered
  int bells_ = 0;  // held back while input waits
};

// The input mode of the session: key events and resizes, with Ctrl-C a key
// (it is one of the line editor's), no echo, no line editing, no mouse;
// the user's quick-edit choice kept.
DWORD SessionInputMode(DWORD original);

}  // namespace zt
