#include "platform/windows/console_hand_back.h"

#include <atomic>

namespace zt {
namespace {

ConsoleState armedState;
HANDLE armedBuffer = INVALID_HANDLE_VALUE;
std::u16string armedLeave;
std::atomic<bool> armed = false;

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
