// SaveWhole and CreateNewFile (core/system.h) on Windows. Savers take
// turns through an exclusive LockFileEx lock on a hidden file beside the
// settings file (ZT.CNF.lock), never on the file itself: a byte-range lock
// on Windows stops other programs' reads of that range (ZT.EXE's among
// them), and a lock on the file would stay with the old file once it is
// replaced, so that the next saver would lock a file that no longer has the
// name. The lock file is never removed, since removing it would let two
// savers lock two different files. The new contents go to a file of an
// unpredictable name beside the file, written and flushed to the disk
// (FlushFileBuffers), that then takes the name: ReplaceFileW where there is
// a file, which gives the new file the old one's access control list and
// attributes; MoveFileExW (write-through) where there is none, which never
// replaces a file that another program created meanwhile. A file that
// another program holds open gets a few short retries (held_open.h).
#define _CRT_RAND_S  // rand_s, from the system's own generator
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_error.h"
#include "core/system.h"
#include "platform/windows_files/held_open.h"
#include "platform/windows_files/wide_names.h"

namespace zt {
namespace {

constexpr int kTempAttempts = 100;   // fresh names tried beside the file before giving up
constexpr int kSaveAttempts = 100;   // other programs' new files met before giving up
constexpr int kLockPolls = 250;      // 5 s of waiting for another saver's lock
constexpr DWORD kLockPollMilliseconds = 20;
constexpr std::size_t kRandomDigits = 16;
constexpr char kLockEnding[] = ".lock";
// A temporary file whose last write is older than this is a killed save's,
// whoever's it was (a saver on another system may share the folder without
// taking this lock).
constexpr std::uint64_t kStaleHundredNanoseconds = 60ULL * 10'000'000ULL;

[[noreturn]] void NotSavedBecause(const std::string& name, DWORD error) {
  if (HeldByAnother(error)) NotSavedWhileHeldOpen(name, kHeldOpenReason);
  NotSaved(name, ReasonOf(error));
}
[[noreturn]] void NotSavedLast(const std::string& name) { NotSavedBecause(name, GetLastError()); }

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  bool Close() {
    if (!Valid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Where the file is: its whole name, and that name's folder part (ending
// in its separator) and last part.
struct Place {
  std::wstring full;
  std::wstring folder;
  std::wstring base;
};

Place PlaceOf(const std::string& name) {
  Place place{FullName(name), {}, {}};
  if (place.full.empty()) NotSavedLast(name);
  const std::size_t separator = place.full.rfind(L'\\');
  place.folder = place.full.substr(0, separator + 1);
  place.base = place.full.substr(separator + 1);
  return place;
}

// The turn of this save among savers of the same folder, from the moment
// it was had until the end of the save.
class SaveLock {
 public:
  SaveLock(const std::string& name, const Place& place)
      : file_(CreateFileW((place.full + WideText(kLockEnding)).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_HIDDEN, nullptr)) {
    if (!file_.Valid()) NotSavedLast(name);
    // Another saver holds the lock only for the moment of its save; one
    // that keeps it longer is no saver, and the save stops rather than hang.
    for (int poll = 0;; ++poll) {
      OVERLAPPED at{};
      if (LockFileEx(file_.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return;
      const DWORD error = GetLastError();
      if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) NotSavedBecause(name, error);
      if (poll == kLockPolls) NotSaved(name, "another program keeps it locked");
      Sleep(kLockPollMilliseconds);
    }
  }
  ~SaveLock() {
    OVERLAPPED at{};
    UnlockFileEx(file_.Get(), 0, 1, 0, &at);
  }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  Handle file_;
};

// Random, so that no one can take the names a save will try.
std::wstring RandomPart(const std::string& name) {
  std::uint64_t bits = 0;
  for (int half = 0; half < 2; ++half) {
    unsigned int value = 0;
    if (rand_s(&value) != 0) NotSaved(name, "no random name could be had");
    bits = bits << 32 | value;
  }
  wchar_t hex[kRandomDigits + 1];
  std::swprintf(hex, kRandomDigits + 1, L"%016llx", static_cast<unsigned long long>(bits));
  return hex;
}

std::wstring TemporaryName(const std::string& name, const Place& place) {
  return place.full + L"." + RandomPart(name) + L".tmp";
}

// base.<16 lowercase hex digits>.tmp, as TemporaryName makes them.
bool IsTemporaryName(std::wstring_view entry, std::wstring_view base) {
  constexpr std::wstring_view kEnd = L".tmp";
  if (entry.size() != base.size() + 1 + kRandomDigits + kEnd.size()) return false;
  if (CompareStringOrdinal(entry.data(), static_cast<int>(base.size()), base.data(), static_cast<int>(base.size()),
                           TRUE) != CSTR_EQUAL)
    return false;
  if (entry[base.size()] != L'.' || !entry.ends_with(kEnd)) return false;
  for (const wchar_t digit : entry.substr(base.size() + 1, kRandomDigits))
    if (!((digit >= L'0' && digit <= L'9') || (digit >= L'a' && digit <= L'f'))) return false;
  return true;
}

std::uint64_t Ticks(const FILETIME& time) {
  return static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// Removes the temporary files that killed saves left beside the file: names
// of the save's own pattern, a minute old; a file still open anywhere
// cannot be removed and stays. Tidying up never stops a save.
void ClearStaleTemporaries(const Place& place) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW((place.full + L".*.tmp").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!IsTemporaryName(entry.cFileName, place.base)) continue;
    if (Ticks(entry.ftLastWriteTime) + kStaleHundredNanoseconds > Ticks(now)) continue;
    DeleteFileW((place.folder + entry.cFileName).c_str());
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Whether there is a file, and if so that it may be written: a replace
// would slip past a file that an in-place write could not change. The
// read-only attribute stops every user, an administrator too, as it stops
// an administrator's write in place.
bool CheckWritable(const std::string& name, const Place& place) {
  const DWORD attributes = GetFileAttributesW(place.full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (Missing(GetLastError())) return false;
    NotSavedLast(name);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) NotSaved(name, std::strerror(EISDIR));
  if (attributes & FILE_ATTRIBUTE_READONLY) NotSaved(name, std::strerror(EACCES));
  HANDLE handle = INVALID_HANDLE_VALUE;
  const bool opened = RetryWhileHeldOpen([&] {
    handle = CreateFileW(place.full.c_str(), FILE_WRITE_DATA, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    return handle != INVALID_HANDLE_VALUE;
  });
  if (!opened) {
    if (Missing(GetLastError())) return false;
    NotSavedLast(name);
  }
  CloseHandle(handle);
  return true;
}

// Which file a handle is, as the volume and the file's index name it.
struct FileIdentity {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::string& name, HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information)) NotSavedLast(name);
  return {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

// The old file's attributes on the new one before it takes the name, as
// ReplaceFileW gives them, for the file systems (and Wine) where it does
// not. Read-only never comes here: such a file stops the save.
void KeepAttributes(const std::string& name, const Place& place, const std::wstring& temp) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes = GetFileAttributesW(place.full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) NotSavedLast(name);
  if ((attributes & kKept) != 0 && !SetFileAttributesW(temp.c_str(), attributes & kKept)) NotSavedLast(name);
}

// Just before the replace: the name leads to the file that the save read.
void CheckStillNamed(const std::string& name, const Place& place, const FileIdentity& read) {
  const Handle now(CreateFileW(place.full.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
  if (now.Valid() && IdentityOf(name, now.Get()) == read) return;
  NotSaved(name, "another program replaced it during the save");
}

// The new contents under a temporary name; removed again unless Release()
// says that it took the name.
class TempFile {
 public:
  TempFile(const std::string& name, const Place& place) : file_(INVALID_HANDLE_VALUE) {
    for (int attempt = 0; attempt < kTempAttempts && !file_.Valid(); ++attempt) {
      path_ = TemporaryName(name, place);
      // No sharing: while it is being written no one else may open it.
      file_.Reset(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!file_.Valid() && GetLastError() != ERROR_FILE_EXISTS) {
        path_.clear();
        NotSavedLast(name);
      }
    }
    if (!file_.Valid()) {
      path_.clear();
      NotSaved(name, std::strerror(EEXIST));
    }
  }
  ~TempFile() {
    file_.Close();
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // The contents, on the disk, and the file closed.
  void Write(const std::string& name, std::string_view contents) {
    while (!contents.empty()) {
      DWORD written = 0;
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size(), 1 << 20));
      if (!WriteFile(file_.Get(), contents.data(), chunk, &written, nullptr)) NotSavedLast(name);
      if (written == 0) NotSaved(name, "the system wrote nothing");
      contents.remove_prefix(written);
    }
    if (!FlushFileBuffers(file_.Get())) NotSavedLast(name);
    if (!file_.Close()) NotSavedLast(name);
  }
  const std::wstring& Path() const { return path_; }
  void Release() { path_.clear(); }

 private:
  Handle file_;
  std::wstring path_;
};

// A new file takes the name only while no file has it: false when one came.
bool CreateName(const std::string& name, const Place& place, TempFile& temp) {
  if (MoveFileExW(temp.Path().c_str(), place.full.c_str(), MOVEFILE_WRITE_THROUGH)) {
    temp.Release();
    return true;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
  NotSavedBecause(name, error);
}

// The old file moves aside under a name of the temporary pattern while the
// new one takes its place, so that whatever step fails, one of them has the
// name whole, or the message says where the old one is.
void ReplaceName(const std::string& name, const Place& place, TempFile& temp) {
  const std::wstring aside = TemporaryName(name, place);
  const bool replaced = RetryWhileHeldOpen(
      [&] { return ReplaceFileW(place.full.c_str(), temp.Path().c_str(), aside.c_str(), 0, nullptr, nullptr) != 0; });
  if (replaced) {
    temp.Release();
    DeleteFileW(aside.c_str());  // what stays is cleared as a killed save's
    return;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 &&
      !MoveFileExW(aside.c_str(), place.full.c_str(), MOVEFILE_WRITE_THROUGH))
    throw FileError(name + " was not saved, and its old contents are in " + Utf8Text(aside) + ": " +
                    ReasonOf(GetLastError()));
  NotSavedBecause(name, error);
}

enum class Outcome { kSaved, kRival };

Outcome SaveOnce(const std::string& name, const Place& place, const MakeContents& make) {
  const bool exists = CheckWritable(name, place);
  FileIdentity read;
  std::string contents;
  if (exists) {
    const HANDLE handle = OpenSharedForReading(place.full);
    if (handle == INVALID_HANDLE_VALUE) {
      if (Missing(GetLastError())) return Outcome::kRival;
      NotSavedLast(name);
    }
    read = IdentityOf(name, handle);
    const FileDescriptor current(ReadingDescriptor(handle));
    if (current.Get() < 0) NotSaved(name, std::strerror(errno));
    contents = make(current.Get());
  } else {
    contents = make(-1);
  }
  TempFile temp(name, place);
  temp.Write(name, contents);
  if (!exists) return CreateName(name, place, temp) ? Outcome::kSaved : Outcome::kRival;
  KeepAttributes(name, place, temp.Path());
  CheckStillNamed(name, place, read);
  ReplaceName(name, place, temp);
  return Outcome::kSaved;
}

}  // namespace

void SaveWhole(const std::string& name, const MakeContents& make) {
  const Place place = PlaceOf(name);
  const SaveLock lock(name, place);
  ClearStaleTemporaries(place);
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt)
    if (SaveOnce(name, place, make) == Outcome::kSaved) return;
  NotSaved(name, "other programs kept replacing it");
}

bool CreateNewFile(const std::string& name, std::string_view contents) {
  const Place place = PlaceOf(name);
  const SaveLock lock(name, place);
  ClearStaleTemporaries(place);
  if (GetFileAttributesW(place.full.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  if (!Missing(GetLastError())) NotSavedLast(name);
  TempFile temp(name, place);
  temp.Write(name, contents);
  return CreateName(name, place, temp);
}

std::vector<std::string> NamesKeptBeside(const std::string& file) { return {file + kLockEnding}; }

}  // namespace zt
