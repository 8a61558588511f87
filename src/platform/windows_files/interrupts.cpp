// Windows calls a console control handler on a thread of its own. The
// handler ends the process at once unless a save holds the interrupts;
// then it notes the status, and the save's end (HeldSignals' destructor)
// ends the process. For a closed window Windows ends the process itself
// once the handler returns, so the handler waits for the save to end.
#include "platform/windows_files/interrupts.h"

#include <windows.h>

#include "core/system.h"

namespace zt {
namespace {

SRWLOCK lock = SRWLOCK_INIT;
CONDITION_VARIABLE released = CONDITION_VARIABLE_INIT;
int holds = 0;           // HeldSignals alive, under lock
int pendingStatus = 0;   // an interrupt that came meanwhile, under lock

BOOL WINAPI OnControlEvent(DWORD event) {
  const int status = StatusForControlEvent(event);
  if (status == 0) return FALSE;
  AcquireSRWLockExclusive(&lock);
  if (holds == 0) ExitProcess(static_cast<UINT>(status));
  if (pendingStatus == 0) pendingStatus = status;
  const bool windowGoes = status == kHungUpStatus;
  while (windowGoes && holds > 0) SleepConditionVariableSRW(&released, &lock, INFINITE, 0);
  const int exitStatus = pendingStatus;
  ReleaseSRWLockExclusive(&lock);
  if (windowGoes) ExitProcess(static_cast<UINT>(exitStatus));
  return TRUE;
}

}  // namespace

int StatusForControlEvent(unsigned long event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return kInterruptedStatus;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return kHungUpStatus;
    default: return 0;
  }
}

void InstallInterruptHandler() { SetConsoleCtrlHandler(OnControlEvent, TRUE); }

// Windows has no file-size limit that ends a process, so holding the
// interrupts is all there is to do.
struct HeldSignals::Before {};

HeldSignals::HeldSignals() {
  AcquireSRWLockExclusive(&lock);
  ++holds;
  ReleaseSRWLockExclusive(&lock);
}

HeldSignals::~HeldSignals() {
  AcquireSRWLockExclusive(&lock);
  const int status = --holds == 0 ? pendingStatus : 0;
  WakeAllConditionVariable(&released);
  ReleaseSRWLockExclusive(&lock);
  if (status != 0) ExitProcess(static_cast<UINT>(status));
}

}  // namespace zt
