// The plain file calls of core/system.h on Windows. A file is a descriptor
// of the C library over a Windows handle opened by its full name, in binary
// mode, so that ZT.CNF's CR LF and Ctrl-Z bytes are read as they stand.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "core/system.h"
#include "platform/utf8.h"
#include "platform/windows_files/held_open.h"
#include "platform/windows_files/wide_names.h"

namespace zt {
namespace {

bool Missing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
}

// The bytes of an unfinished UTF-8 character at the end of one write to the
// console, kept for the next, since the console takes whole characters.
std::string pendingConsoleBytes;

// All of the bytes to the console, as its own characters.
long WriteToConsole(HANDLE console, const void* data, std::size_t size) {
  std::string bytes = pendingConsoleBytes + std::string(static_cast<const char*>(data), size);
  pendingConsoleBytes.clear();
  std::size_t whole = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const Utf8Character character = ReadUtf8(std::string_view(bytes).substr(bytes.size() - back));
    if (character.status == Utf8Character::Status::kIncomplete) whole = bytes.size() - back;
  }
  pendingConsoleBytes = bytes.substr(whole);
  bytes.resize(whole);
  const std::wstring text = WideText(bytes);
  std::size_t at = 0;
  while (at < text.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - at, 8192));
    if (!WriteConsoleW(console, text.data() + at, chunk, &written, nullptr) || written == 0) {
      errno = ErrnoOf(GetLastError());
      return -1;
    }
    at += written;
  }
  return static_cast<long>(size);
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// What was typed at the console, as UTF-8, not yet read; a high surrogate
// whose pair is still to come; and whether Ctrl-Z has ended the input.
std::string consoleInput;
std::wstring consoleHighSurrogate;
bool consoleInputEnded = false;

// Typed text comes as the console's characters, whatever its code page.
// Ctrl-Z ends it, as Windows' own programs take it, and so does Ctrl-D, as
// on a Unix terminal (Wine's console passes Ctrl-D where it drops Ctrl-Z).
long ReadFromConsole(HANDLE console, void* buffer, std::size_t size) {
  while (consoleInput.empty() && !consoleInputEnded) {
    wchar_t typed[1024];
    DWORD got = 0;
    if (!ReadConsoleW(console, typed, 1024, &got, nullptr)) {
      errno = ErrnoOf(GetLastError());
      return -1;
    }
    std::wstring text = consoleHighSurrogate + std::wstring(typed, got);
    consoleHighSurrogate.clear();
    const std::size_t end = text.find_first_of(L"\x1A\x04");
    consoleInputEnded = got == 0 || end != std::wstring::npos;
    if (end != std::wstring::npos) text.resize(end);
    if (!consoleInputEnded && !text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) {
      consoleHighSurrogate = text.substr(text.size() - 1);
      text.pop_back();
    }
    consoleInput = Utf8Text(text);
  }
  const std::size_t given = std::min(size, consoleInput.size());
  std::memcpy(buffer, consoleInput.data(), given);
  consoleInput.erase(0, given);
  return static_cast<long>(given);
}

}  // namespace

int ReadingDescriptor(HANDLE handle) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) CloseHandle(handle);
  return fd;
}

HANDLE OpenSharedForReading(const std::wstring& full) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  RetryWhileHeldOpen([&] {
    handle = CreateFileW(full.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle != INVALID_HANDLE_VALUE;
  });
  return handle;
}

long ReadFrom(int file, void* buffer, std::size_t size) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
  if (IsConsole(handle)) return ReadFromConsole(handle, buffer, size);
  return _read(file, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

long WriteTo(int file, const void* data, std::size_t size) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
  if (IsConsole(handle)) return WriteToConsole(handle, data, size);
  return _write(file, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

int CloseFile(int file) { return _close(file); }

SettingsFile OpenSettingsFile(const std::string& name) {
  SettingsFile found;
  const std::wstring full = FullName(name);
  const DWORD attributes = full.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    found.missing = Missing(error);
    if (!found.missing) found.error = ReasonOf(error);
    return found;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    found.error = std::strerror(EISDIR);
    return found;
  }
  const HANDLE handle = OpenSharedForReading(full);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    found.missing = Missing(error);
    if (!found.missing) found.error = HeldByAnother(error) ? kHeldOpenReason : ReasonOf(error);
    return found;
  }
  // Only a file on a disk holds settings; a device could wait for ever.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    found.error = "it is a device, not a regular file";
    return found;
  }
  found.file = ReadingDescriptor(handle);
  if (found.file < 0) found.error = std::strerror(errno);
  return found;
}

int OpenInput(const std::string& path) {
  const std::wstring full = FullName(path);
  const HANDLE handle = full.empty() ? INVALID_HANDLE_VALUE : OpenSharedForReading(full);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return -1;
  }
  return ReadingDescriptor(handle);
}

int EnterDirectory(const std::string& path) {
  if (SetCurrentDirectoryW(WideText(path).c_str())) return 0;
  errno = ErrnoOf(GetLastError());
  return -1;
}

}  // namespace zt
