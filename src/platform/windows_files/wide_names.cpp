/*
 * Turns UTF-8 names into the full UTF-16 names that Windows file calls take, and Windows error
 * codes into errno numbers or readable reasons. One table serves both error lookups, so a code
 * listed there gives the same errno and strerror text wherever it is met. Codes outside it part
 * ways: the number falls back to EIO, while the reason comes from Windows' own message.
 */
#include "platform/windows_files/wide_names.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/utf16.h"

namespace zt {
namespace {

// The errors a file call on ZT.CNF or its folder can meet, with the number
// the Linux program would have met.
constexpr std::pair<DWORD, int> kErrnoOf[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},      {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},       {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},        {ERROR_INVALID_NAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},       {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_SHARING_VIOLATION, EBUSY},    {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_DISK_FULL, ENOSPC},           {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILE_EXISTS, EEXIST},         {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DIRECTORY, ENOTDIR},          {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},   {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE}, {ERROR_NOT_READY, EIO},
    {ERROR_BROKEN_PIPE, EPIPE},          {ERROR_NO_DATA, EPIPE},
};

}  // namespace

std::wstring WideText(const std::string& utf8) {
  // wchar_t is 16 bits on Windows, so each UTF-16 unit copies across unchanged, surrogate pairs
  // included.
  const std::u16string units = Utf16FromUtf8(utf8);
  return std::wstring(units.begin(), units.end());
}

std::string Utf8Text(const std::wstring& wide) {
  return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

std::wstring FullName(const std::string& name) {
  const std::wstring wide = WideText(name);
  // Windows takes such a name literally, without resolving "." or "..", and a second prefix would
  // spoil it.
  if (wide.starts_with(L"\\\\?\\")) return wide;
  // This size counts the closing null, the later length does not: C:\ZT\ZT.CNF gives 13, then 12.
  // A length of size or more means the buffer was too small.
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return {};
  full.resize(length);
  // \\srv\pos\ZT.CNF becomes \\?\UNC\srv\pos\ZT.CNF, its own two backslashes dropped.
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

int ErrnoOf(DWORD error) {
  for (const auto& [windows, number] : kErrnoOf)
    if (windows == error) return number;
  return EIO;
}

std::string ReasonOf(DWORD error) {
  for (const auto& [windows, number] : kErrnoOf)
    if (windows == error) return std::strerror(number);
  wchar_t* text = nullptr;
  // No arguments are passed, so inserts such as %1 must be left unexpanded. Windows allocates the
  // text, which LocalFree must release once it is copied.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
  LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.')) words.pop_back();
  if (words.empty()) return "Windows error " + std::to_string(error);
  return Utf8Text(words);
}

bool HeldByAnother(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

}  // namespace zt
