/*
 * Runs a program on the console and turns its return or exception into an exit status.
 * RunOnConsole checks the standard handles, builds a WindowsConsole and installs it while Run
 * calls the program and catches what it throws. An Outcome carries status and message out of the
 * console's scope, so that the text reaches standard error only after the destructor has given the
 * user's screen back.
 */
#include "platform/windows/console_session.h"

#include <windows.h>

#include <exception>
#include <string>

#include "platform/utf16.h"
#include "platform/windows/windows_console.h"

namespace zt {
namespace {

constexpr int kFailed = 1;

// Standard error as the console shows it: as UTF-16 to a console, whatever
// its code page, else as the UTF-8 bytes.
void WriteError(const std::string& utf8) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  DWORD written = 0;
  // The mode itself goes unused: the call fails on a file or a pipe, which tells a redirected
  // standard error from a console.
  if (GetConsoleMode(error, &mode)) {
    const std::u16string text = Utf16FromUtf8(utf8);
    WriteConsoleW(error, reinterpret_cast<const wchar_t*>(text.data()), static_cast<DWORD>(text.size()), &written,
                  nullptr);
  } else {
    WriteFile(error, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  }
}

int Fail(const std::string& message) {
  WriteError("ztsetup: " + message + "\r\n");
  return kFailed;
}

// The system's own words for an error code, without its line end.
std::string SystemReason(DWORD error) {
  char* text = nullptr;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // With ALLOCATE_BUFFER the system stores its own buffer's address in text, hence the cast;
  // LocalFree must release it.
  const DWORD length = FormatMessageA(flags, nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
    reason.pop_back();
  return reason;
}

std::string ConsoleProblem(HANDLE input, HANDLE output) {
  DWORD mode = 0;
  if (!GetConsoleMode(input, &mode)) return "standard input is not a console; run ztsetup in a console window";
  if (!GetConsoleMode(output, &mode))
    return "standard output is not a console; run ztsetup without redirecting its output";
  return {};
}

struct Outcome {
  int status = 0;
  std::string message;
};

Outcome Run(void (*program)(), WindowsConsole& console) {
  try {
    program();
    // Pages otherwise reach the window at key waits and bells, so anything drawn since the last
    // one is sent here.
    console.Present();
    return {};
  } catch (const ConsoleSessionEnd& end) {
    // Only status 129 brings a message; 130 for Ctrl-C and 0 for F10 end silently.
    if (end.status == kConsoleGoneStatus) return {end.status, "the console has gone away"};
    return {end.status, {}};
  } catch (const std::exception& error) {
    console.Present();
    return {kFailed, error.what()};
  } catch (...) {
    return {kFailed, "stopped by an unexpected error"};
  }
}

}  // namespace

int RunOnConsole(void (*program)()) { return RunOnConsole(program, ConsoleDrawingWay::kVtWhereItTurnsOn); }

int RunOnConsole(void (*program)(), ConsoleDrawingWay way) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (std::string problem = ConsoleProblem(input, output); !problem.empty()) return Fail(problem);
  Outcome outcome;
  {
    // The message waits for the hand-back, which the console's end makes.
    WindowsConsole console(input, output, way);
    if (console.Start()) {
      InstallConsole(&console);
      outcome = Run(program, console);
      // Uninstalled while the console still exists, so that the installed pointer does not outlive
      // it.
      InstallConsole(nullptr);
    } else {
      // The error code is read before the destructor's own system calls can overwrite it.
      outcome = {kFailed, "cannot set up the console: " + SystemReason(GetLastError())};
    }
  }
  if (!outcome.message.empty()) Fail(outcome.message);
  return outcome.status;
}

}  // namespace zt
