// Names and reasons between the program's UTF-8 and Windows' UTF-16: the
// full names that every file call takes (with the \\?\ prefix, so that a
// name may be as long as Windows allows), and the reasons for failures in
// the words the Linux program uses for the same failure.
#pragma once

#include <windows.h>

#include <string>

namespace zt {

std::wstring WideText(const std::string& utf8);
std::string Utf8Text(const std::wstring& wide);

// name made whole against the current directory, in the \\?\ form (the
// \\?\UNC\ form for a share); empty, with GetLastError() set, when Windows cannot.
std::wstring FullName(const std::string& name);

// The C library's error number for a Windows error, so that strerror names
// it as on Linux; EIO for one without a match.
int ErrnoOf(DWORD error);

// strerror's words for the errors it has a number for, Windows' own words
// for the rest.
std::string ReasonOf(DWORD error);

// Whether the error is another program holding the file open without
// letting it be written or replaced.
bool HeldByAnother(DWORD error);

}  // namespace zt
