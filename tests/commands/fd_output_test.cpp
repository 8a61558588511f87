#include "commands/fd_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace zt {
namespace {

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[8192];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

// More than the stream holds at once, so that it writes out in the middle
// as well as at the flush.
TEST(FdOutput, EveryByteReachesTheDescriptorByTheFlush) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const std::string line = std::string(99, 'x') + '\n';
  {
    FdOutput out(pipe[1]);
    for (int i = 0; i < 50; ++i) out << line;
    EXPECT_TRUE(out.flush());
  }
  ::close(pipe[1]);
  std::string expected;
  for (int i = 0; i < 50; ++i) expected += line;
  EXPECT_EQ(ReadAll(pipe[0]), expected);
  ::close(pipe[0]);
}

TEST(FdOutput, AFullDeviceFailsTheStream) {
  const int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full here";
  FdOutput out(fd);
  out << "settings\n";
  EXPECT_FALSE(out.flush());
  ::close(fd);
}

}  // namespace
}  // namespace zt
