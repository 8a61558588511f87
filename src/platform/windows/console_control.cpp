#include "platform/windows/console_control.h"

#include <atomic>

#include "platform/windows/console_hand_back.h"

namespace zt {
namespace {

std::atomic<ConsoleEnd> pending = ConsoleEnd::kNone;
HANDLE endEvent = nullptr;

constexpr int kInterruptedStatus = 130;  // 128 + SIGINT
constexpr int kClosedStatus = 129;       // 128 + SIGHUP

BOOL WINAPI OnControl(DWORD type) {
  const bool interrupt = type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT;
  const ConsoleEnd end = interrupt ? ConsoleEnd::kInterrupted : ConsoleEnd::kClosed;
  ConsoleEnd none = ConsoleEnd::kNone;
  pending.compare_exchange_strong(none, end);
  SetEvent(endEvent);
  if (interrupt) return TRUE;
  // The process ends when this returns: give the program the time to end
  // by itself at its key wait (or after its save), then end it here.
  Sleep(kCloseGraceMs);
  HandBackConsole();
  ExitProcess(kClosedStatus);
}

}  // namespace

int EndStatus(ConsoleEnd end) {
  switch (end) {
    case ConsoleEnd::kInterrupted: return kInterruptedStatus;
    case ConsoleEnd::kClosed: return kClosedStatus;
    case ConsoleEnd::kNone: break;
  }
  return 0;
}

bool InstallControlHandler() {
  if (endEvent == nullptr) endEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return endEvent != nullptr && SetConsoleCtrlHandler(OnControl, TRUE);
}

void RemoveControlHandler() { SetConsoleCtrlHandler(OnControl, FALSE); }

HANDLE ControlEndEvent() { return endEvent; }

ConsoleEnd TakeControlEnd() {
  const ConsoleEnd end = pending.exchange(ConsoleEnd::kNone);
  if (end != ConsoleEnd::kNone) ResetEvent(endEvent);
  return end;
}

}  // namespace zt
