/*
 * Turns a file's type bits into the reason it is refused; callers test S_ISREG first, since a
 * regular file's mode would come out as "an odd file".
 */
#include "platform/posix_files/file_kind.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace zt {

std::string NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  const char* kind = S_ISFIFO(mode)                    ? "a FIFO"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                  ? "a socket"
                                                       : "an odd file";
  return std::string("it is ") + kind + ", not a regular file";
}

}  // namespace zt
