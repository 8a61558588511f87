#include "platform/windows/console_hand_back.h"

#include <atomic>

namespace zt {
namespace {

ConsoleState armedState;
HANDLE armedBuffer = INVALID_HANDLE_VALUE;
std::u16string armedLeave;
std::atomic<bool> armed = false;

// The program's page leaves the window before the user's buffer comes back,
// as the exit screen leaves it: a console that mirrors its active buffer
// onto a terminal (Wine's, on a Unix terminal) does not repaint that
// terminal when the active buffer changes, so the page would stay there
// after the program. The cursor goes where the user's is, for the same
// reason. Elsewhere the buffer is gone from view a moment later anyway.
void ClearOwnBuffer(HANDLE buffer, HANDLE user, WORD attributes) {
  CONSOLE_SCREEN_BUFFER_INFO own;
  CONSOLE_SCREEN_BUFFER_INFO theirs;
  if (!GetConsoleScreenBufferInfo(buffer, &own)) return;
  const DWORD cells = static_cast<DWORD>(own.dwSize.X) * static_cast<DWORD>(own.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputAttribute(buffer, attributes, cells, COORD{0, 0}, &written);
  FillConsoleOutputCharacterW(buffer, L' ', cells, COORD{0, 0}, &written);
  if (GetConsoleScreenBufferInfo(user, &theirs)) SetConsoleCursorPosition(buffer, theirs.dwCursorPosition);
}

// A crash gives the console back too, before the system reports it.
LONG WINAPI HandBackOnCrash(EXCEPTION_POINTERS* /*exception*/) {
  HandBackConsole();
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

bool ReadConsoleState(HANDLE input, HANDLE output, ConsoleState& state) {
  state.input = input;
  state.output = output;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleMode(input, &state.inputMode) || !GetConsoleMode(output, &state.outputMode) ||
      !GetConsoleCursorInfo(output, &state.cursor) || !GetConsoleScreenBufferInfo(output, &info))
    return false;
  state.attributes = info.wAttributes;
  state.inputCodePage = GetConsoleCP();
  state.outputCodePage = GetConsoleOutputCP();
  return true;
}

void ArmConsoleHandBack(const ConsoleState& state, HANDLE ownBuffer, std::u16string leave) {
  armed = false;
  armedState = state;
  armedBuffer = ownBuffer;
  armedLeave = std::move(leave);
  armed = true;
  SetUnhandledExceptionFilter(HandBackOnCrash);
}

// The user's buffer first, so that the screen is theirs again before
// anything else is put back.
void HandBackConsole() {
  if (!armed.exchange(false)) return;
  const ConsoleState& state = armedState;
  if (armedBuffer != INVALID_HANDLE_VALUE) ClearOwnBuffer(armedBuffer, state.output, state.attributes);
  if (armedBuffer != INVALID_HANDLE_VALUE && !armedLeave.empty()) {
    DWORD written = 0;
    WriteConsoleW(armedBuffer, reinterpret_cast<const wchar_t*>(armedLeave.data()),
                  static_cast<DWORD>(armedLeave.size()), &written, nullptr);
  }
  SetConsoleActiveScreenBuffer(state.output);
  SetConsoleMode(state.output, state.outputMode);
  SetConsoleCursorInfo(state.output, &state.cursor);
  SetConsoleTextAttribute(state.output, state.attributes);
  SetConsoleMode(state.input, state.inputMode);
  if (state.inputCodePage != 0) SetConsoleCP(state.inputCodePage);
  if (state.outputCodePage != 0) SetConsoleOutputCP(state.outputCodePage);
  if (armedBuffer != INVALID_HANDLE_VALUE) CloseHandle(armedBuffer);
  armedBuffer = INVALID_HANDLE_VALUE;
}

}  // namespace zt
