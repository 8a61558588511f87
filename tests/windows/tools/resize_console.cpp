// resize_console FILE: resizes the console it shares with another program,
// as a user does with the window's edge: whenever FILE holds a new
// "COLUMNSxROWS", the active screen buffer (the other program's, through
// CONOUT$) and its window take that size; "end" ends it. Started beside
// the program with cmd.exe's `start /b`, since Wine's console does not
// follow the size of the terminal it runs in.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Contents(const wchar_t* name) {
  std::string text;
  FILE* file = _wfopen(name, L"rb");
  if (file == nullptr) return text;
  char buffer[64];
  const std::size_t read = std::fread(buffer, 1, sizeof buffer, file);
  std::fclose(file);
  text.assign(buffer, read);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

bool Resize(short columns, short rows) {
  HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (output == INVALID_HANDLE_VALUE) return false;
  // The window never larger than the buffer: shrink it first, then the
  // buffer takes the size, then the window fills it.
  SMALL_RECT tiny{0, 0, 0, 0};
  SetConsoleWindowInfo(output, TRUE, &tiny);
  const bool sized = SetConsoleScreenBufferSize(output, COORD{columns, rows});
  SMALL_RECT window{0, 0, static_cast<short>(columns - 1), static_cast<short>(rows - 1)};
  SetConsoleWindowInfo(output, TRUE, &window);
  CloseHandle(output);
  return sized;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: resize_console FILE\n", stderr);
    return 2;
  }
  std::string done;
  for (;;) {
    const std::string wanted = Contents(argv[1]);
    if (wanted == "end") return 0;
    int columns = 0;
    int rows = 0;
    if (wanted != done && std::sscanf(wanted.c_str(), "%dx%d", &columns, &rows) == 2) {
      if (!Resize(static_cast<short>(columns), static_cast<short>(rows)))
        std::fprintf(stderr, "resize_console: %s refused: error %lu\n", wanted.c_str(), GetLastError());
      done = wanted;
    }
    Sleep(20);
  }
}
