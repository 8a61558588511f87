// The empty console program of the Windows figures (bench/windows_figures.h):
// it does what ztsetup.exe must do before and around its first page, and
// nothing else, so that under Wine its figures are Wine's own share. It
// takes the console's key events as ztsetup.exe does, writes one line
// ("empty console program ready"), echoes every typed character, and ends
// at q or when the console goes.
#include <windows.h>

int wmain() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD original = 0;
  GetConsoleMode(input, &original);
  SetConsoleMode(input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  constexpr wchar_t kReady[] = L"empty console program ready\r\n";
  DWORD written = 0;
  WriteConsoleW(output, kReady, static_cast<DWORD>(sizeof kReady / sizeof kReady[0] - 1), &written, nullptr);
  for (;;) {
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) break;
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    const wchar_t typed = record.Event.KeyEvent.uChar.UnicodeChar;
    if (typed == L'q') break;
    if (typed >= L' ') WriteConsoleW(output, &typed, 1, &written, nullptr);
  }
  SetConsoleMode(input, original);
  return 0;
}
