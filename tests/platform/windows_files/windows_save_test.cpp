// The save on Windows' own file system calls, run under Wine: the replace,
// the lock beside the file, a file held open by another program, the
// read-only attribute, long names and the temporaries of killed saves.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "core/file_error.h"
#include "core/system.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

constexpr char kName[] = "ZT.CNF";
const std::string kOld = "old 1\r\nold 2\r\n";
const std::string kNew = "new 1\r\nnew \xCD\xBA\x1A 2\r\n";  // CP437 bytes and a Ctrl-Z, as they stand

// Each test in a folder of its own, the current directory while it runs.
class WindowsSave : public ::testing::Test {
 protected:
  WindowsSave() {
    home_ = fs::current_path();
    folder_ = fs::temp_directory_path() / ("zt-save-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  // In the \\?\ form, which takes the long names of the test of them.
  void TearDown() override {
    fs::current_path(home_);
    const std::wstring whole = L"\\\\?\\" + folder_.wstring();
    RemoveTree(whole);
    EXPECT_EQ(GetFileAttributesW(whole.c_str()), INVALID_FILE_ATTRIBUTES) << "left behind: " << folder_.string();
  }

  // The folder and all in it, deepest first, through Windows' own calls:
  // under Wine, std::filesystem cannot remove a \\?\ name. Read-only
  // files are made writable first; a link to a folder goes, not what is in
  // that folder.
  static void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring entry = found.cFileName;
        if (entry == L"." || entry == L"..") continue;
        const std::wstring path = folder + L"\\" + entry;
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        const DWORD kind = found.dwFileAttributes;
        if ((kind & FILE_ATTRIBUTE_DIRECTORY) && !(kind & FILE_ATTRIBUTE_REPARSE_POINT))
          RemoveTree(path);
        else if (kind & FILE_ATTRIBUTE_DIRECTORY)
          RemoveDirectoryW(path.c_str());
        else
          DeleteFileW(path.c_str());
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(folder.c_str());
  }

  static void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The names in the folder other than the file and what saves keep beside it.
  static std::set<std::string> Others(const fs::path& folder = ".") {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    names.erase(kName);
    for (const std::string& kept : NamesKeptBeside(kName)) names.erase(kept);
    return names;
  }
  static std::string Saved(int current) {
    std::string old;
    char buffer[64];
    for (long got; (got = ReadFrom(current, buffer, sizeof buffer)) > 0;) old.append(buffer, static_cast<std::size_t>(got));
    return old == kOld ? kNew : "make read: " + old;
  }
  // The message of the FileError that the save throws, or "" for none.
  static std::string SaveMessage(const std::string& name = kName) {
    try {
      SaveWhole(name, Saved);
    } catch (const FileError& error) {
      return error.what();
    }
    return "";
  }
  // Whether the save stopped with the kind of failure that the screens ask
  // about rather than end on: only another program's open file.
  static bool SaveStopsHeldOpen() {
    try {
      SaveWhole(kName, Saved);
    } catch (const FileHeldOpen&) {
      return true;
    } catch (const FileError&) {
    }
    return false;
  }

 private:
  fs::path home_;
  fs::path folder_;
};

// The new bytes exactly, read from the old file through the descriptor,
// with nothing left beside it; a file that was not there is created.
TEST_F(WindowsSave, ReplacesTheFileWithTheNewBytesAndLeavesNothingBeside) {
  Put(kName, kOld);
  EXPECT_EQ(SaveMessage(), "");
  EXPECT_EQ(Bytes(kName), kNew);
  EXPECT_EQ(Others(), std::set<std::string>{});

  fs::remove(kName);
  SaveWhole(kName, [](int current) { return current < 0 ? kNew : std::string("there was a file"); });
  EXPECT_EQ(Bytes(kName), kNew);
  EXPECT_EQ(Others(), std::set<std::string>{});
}

// ReplaceFileW gives the new file the old one's attributes.
TEST_F(WindowsSave, KeepsTheFilesAttributes) {
  Put(kName, kOld);
  ASSERT_TRUE(SetFileAttributesW(L"ZT.CNF", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(SaveMessage(), "");
  EXPECT_EQ(Bytes(kName), kNew);
  EXPECT_TRUE(GetFileAttributesW(L"ZT.CNF") & FILE_ATTRIBUTE_HIDDEN);
}

// While another program has the file open for reading and lets no one
// write it (as a DOS program's open does), the save waits a little, then
// stops with the reason and leaves the file and the folder as they were.
TEST_F(WindowsSave, AFileHeldOpenIsRetriedThenReportedUnchanged) {
  Put(kName, kOld);
  const HANDLE held = CreateFileW(L"ZT.CNF", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SaveMessage(), "ZT.CNF was not saved (the file is unchanged): another program has it open");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
  EXPECT_TRUE(SaveStopsHeldOpen());
  CloseHandle(held);
  EXPECT_EQ(Bytes(kName), kOld);
  EXPECT_EQ(Others(), std::set<std::string>{});
}

// A program that lets the file go within the retries does not stop the save.
TEST_F(WindowsSave, AFileHeldOpenForAMomentIsSaved) {
  Put(kName, kOld);
  const HANDLE held = CreateFileW(L"ZT.CNF", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread letGo([held] {
    Sleep(300);
    CloseHandle(held);
  });
  const std::string message = SaveMessage();
  letGo.join();
  EXPECT_EQ(message, "");
  EXPECT_EQ(Bytes(kName), kNew);
}

// The read-only attribute stops the save before anything is written, as
// it would stop a write in place, and the file keeps its attribute.
TEST_F(WindowsSave, AReadOnlyFileIsNotReplaced) {
  Put(kName, kOld);
  ASSERT_TRUE(SetFileAttributesW(L"ZT.CNF", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(SaveMessage(), "ZT.CNF was not saved (the file is unchanged): Permission denied");
  EXPECT_FALSE(SaveStopsHeldOpen());
  EXPECT_EQ(Bytes(kName), kOld);
  EXPECT_TRUE(GetFileAttributesW(L"ZT.CNF") & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Others(), std::set<std::string>{});
}

TEST_F(WindowsSave, AFolderOfThatNameIsNotReplaced) {
  fs::create_directory(kName);
  EXPECT_EQ(SaveMessage(), "ZT.CNF was not saved (the file is unchanged): Is a directory");
  EXPECT_TRUE(fs::is_directory(kName));
}

// The lock is on the file beside, never on the settings file: while a save
// holds it, another program reads the file, and a second save waits for
// its turn and then writes onto what the first one left.
TEST_F(WindowsSave, SaversTakeTurnsWhileReadersGoOnReading) {
  Put(kName, kOld);
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  std::thread first([&] {
    SaveWhole(kName, [&](int) {
      inside = true;
      while (!release) Sleep(5);
      return kOld + "first\r\n";
    });
  });
  while (!inside) Sleep(5);
  const HANDLE reader = CreateFileW(L"ZT.CNF", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  char bytes[64];
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(reader, bytes, sizeof bytes, &got, nullptr));
  EXPECT_EQ(std::string(bytes, got), kOld);
  CloseHandle(reader);

  std::atomic<bool> secondDone{false};
  std::string secondRead;
  std::thread second([&] {
    SaveWhole(kName, [&](int current) {
      char buffer[256];
      for (long n; (n = ReadFrom(current, buffer, sizeof buffer)) > 0;) secondRead.append(buffer, static_cast<std::size_t>(n));
      return secondRead + "second\r\n";
    });
    secondDone = true;
  });
  Sleep(200);
  EXPECT_FALSE(secondDone) << "the second save did not wait for the first";
  release = true;
  first.join();
  second.join();
  EXPECT_EQ(secondRead, kOld + "first\r\n");
  EXPECT_EQ(Bytes(kName), kOld + "first\r\nsecond\r\n");
}

TEST_F(WindowsSave, ALockKeptForLongStopsTheSaveUnchanged) {
  Put(kName, kOld);
  const HANDLE lock = CreateFileW(L"ZT.CNF.lock", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  OVERLAPPED at{};
  ASSERT_TRUE(LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at));
  EXPECT_EQ(SaveMessage(), "ZT.CNF was not saved (the file is unchanged): another program keeps it locked");
  EXPECT_FALSE(SaveStopsHeldOpen());
  CloseHandle(lock);
  EXPECT_EQ(Bytes(kName), kOld);
}

// A make that stops the save leaves nothing written.
TEST_F(WindowsSave, AFailedMakeLeavesTheFileAndFolderAsTheyWere) {
  Put(kName, kOld);
  EXPECT_THROW(SaveWhole(kName, [](int) -> std::string { throw FileError("refused"); }), FileError);
  EXPECT_EQ(Bytes(kName), kOld);
  EXPECT_EQ(Others(), std::set<std::string>{});
}

void Age(const fs::path& path, int seconds) {
  const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER ticks{};
  ticks.LowPart = now.dwLowDateTime;
  ticks.HighPart = now.dwHighDateTime;
  ticks.QuadPart -= static_cast<ULONGLONG>(seconds) * 10'000'000ULL;
  const FILETIME then{ticks.LowPart, ticks.HighPart};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &then));
  CloseHandle(file);
}

// A killed save's temporary file goes at the next save; a young one, and
// names that only look like one, stay.
TEST_F(WindowsSave, TheTemporariesOfKilledSavesAreCleared) {
  Put(kName, kOld);
  const std::set<std::string> kept{"ZT.CNF.0123456789abcdeg.tmp", "ZT.CNF.0123456789abcdef.txt",
                                   "ZT.CNF.fedcba9876543210.tmp"};
  for (const char* name : {"ZT.CNF.0123456789abcdef.tmp", "ZT.CNF.0123456789abcdeg.tmp", "ZT.CNF.0123456789abcdef.txt"}) {
    Put(name, "left");
    Age(name, 120);
  }
  Put("ZT.CNF.fedcba9876543210.tmp", "young");
  EXPECT_EQ(SaveMessage(), "");
  EXPECT_EQ(Others(), kept);
  EXPECT_TRUE(CreateNewFile("OTHER.CNF", kNew));
}

TEST_F(WindowsSave, CreateNewFileNeverReplaces) {
  EXPECT_TRUE(CreateNewFile(kName, kNew));
  EXPECT_EQ(Bytes(kName), kNew);
  EXPECT_FALSE(CreateNewFile(kName, kOld));
  EXPECT_EQ(Bytes(kName), kNew);
  EXPECT_EQ(Others(), std::set<std::string>{});
}

// Past MAX_PATH (260), through the \\?\ names: saved and read back.
TEST_F(WindowsSave, ANameLongerThanMaxPathIsSavedAndRead) {
  std::wstring deep = fs::current_path().wstring();
  std::string relative;
  for (int level = 0; deep.size() < 400; ++level) {
    relative += std::string(relative.empty() ? "" : "\\") + std::string(60, static_cast<char>('a' + level));
    deep = fs::current_path().wstring() + L"\\" + std::wstring(relative.begin(), relative.end());
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  }
  const std::string name = relative + "\\ZT.CNF";
  SaveWhole(name, [](int current) { return current < 0 ? kNew : std::string("there was a file"); });
  const SettingsFile found = OpenSettingsFile(name);
  ASSERT_GE(found.file, 0) << found.error;
  const FileDescriptor file(found.file);
  char buffer[64];
  const long got = ReadFrom(file.Get(), buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(got, 0L))), kNew);
}

// Binary all the way: no CR added to a LF, none taken from a CR LF, and a
// Ctrl-Z is a byte like any other, not the end of the file.
TEST_F(WindowsSave, ThePlainCallsKeepEveryByte) {
  const std::string bytes = "a\nb\r\nc\x1A" "d\r";
  Put("in", bytes);
  const FileDescriptor in(OpenInput("in"));
  ASSERT_GE(in.Get(), 0);
  char buffer[64];
  const long got = ReadFrom(in.Get(), buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(got, 0L))), bytes);

  const SettingsFile found = (Put(kName, bytes), OpenSettingsFile(kName));
  ASSERT_GE(found.file, 0) << found.error;
  const FileDescriptor file(found.file);
  EXPECT_EQ(ReadFrom(file.Get(), buffer, sizeof buffer), static_cast<long>(bytes.size()));

  const HANDLE out = CreateFileW(L"out", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(out), _O_WRONLY | _O_BINARY);
  EXPECT_EQ(WriteTo(fd, bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
  EXPECT_EQ(CloseFile(fd), 0);
  EXPECT_EQ(Bytes("out"), bytes);
  EXPECT_EQ(OpenInput("no such file"), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(WindowsSave, OpenSettingsFileTellsMissingFromUnreadable) {
  EXPECT_TRUE(OpenSettingsFile(kName).missing);
  EXPECT_TRUE(OpenSettingsFile("no folder\\ZT.CNF").missing);
  fs::create_directory(kName);
  const SettingsFile folder = OpenSettingsFile(kName);
  EXPECT_FALSE(folder.missing);
  EXPECT_EQ(folder.file, -1);
  EXPECT_EQ(folder.error, "Is a directory");
}

}  // namespace
}  // namespace zt
