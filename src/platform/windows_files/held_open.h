// A file that another program holds open (ZT.EXE may, while it runs) is
// often free again a moment later: the calls that meet that are tried a
// few more times before the program gives up with kHeldOpenReason.
#pragma once

#include <windows.h>

#include <string>

namespace zt {

// Opens the file of that full name for reading, letting every other program
// read, write, rename or remove it meanwhile, with RetryWhileHeldOpen's
// retries; INVALID_HANDLE_VALUE with GetLastError() set when it fails.
HANDLE OpenSharedForReading(const std::wstring& full);

// A descriptor of the C library (binary, for reading) that owns the handle
// from now on; -1 with errno, the handle closed, when there is none to be had.
int ReadingDescriptor(HANDLE handle);

// What every open of ZT.CNF but the save's own files lets other programs do:
// ZT.EXE and another ztsetup go on reading, writing or replacing it.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

inline constexpr int kHeldOpenRetries = 5;
inline constexpr DWORD kHeldOpenPauseMilliseconds = 200;
inline constexpr char kHeldOpenReason[] = "another program has it open";

// try() until it succeeds or fails for another reason than a file held
// open, kHeldOpenRetries more times at most; GetLastError() is the last
// failure's.
template <typename Try>
bool RetryWhileHeldOpen(Try&& attempt) {
  for (int retry = 0;; ++retry) {
    if (attempt()) return true;
    const DWORD error = GetLastError();
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) || retry == kHeldOpenRetries) {
      SetLastError(error);
      return false;
    }
    Sleep(kHeldOpenPauseMilliseconds);
  }
}

}  // namespace zt
