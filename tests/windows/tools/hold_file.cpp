// hold_file FILE [MILLISECONDS]: opens FILE as a program that only reads it
// would (ZT.EXE while it runs: others may read it, never write, rename or
// remove it), says "held" on standard output, and keeps it open until its
// standard input ends, or for that long. Status 1, with the system's error
// number, when it cannot.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: hold_file FILE [MILLISECONDS]\n", stderr);
    return 2;
  }
  HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_file: cannot open the file: error %lu\n", GetLastError());
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  if (argc == 3) {
    Sleep(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)));
  } else {
    while (std::getchar() != EOF) {
    }
  }
  CloseHandle(file);
  return 0;
}
