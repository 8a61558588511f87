#include "platform/posix_files/link_walk.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/posix_files/file_ops.h"

namespace zt {
namespace {

constexpr int kMaxLinks = 40;  // the kernel's own limit on the links of one path

// In a directory that anyone may write and only owners may clean, a link is
// as trustworthy as its owner.
bool MayFollow(const std::string& link, const struct stat& status) {
  struct stat directory {};
  if (Files().Stat(DirectoryOf(link).c_str(), &directory) != 0) return false;
  const bool guarded = (directory.st_mode & S_ISVTX) && (directory.st_mode & S_IWOTH);
  if (!guarded) return true;
  return status.st_uid == ::geteuid() || status.st_uid == directory.st_uid;
}

// The next name of the chain, or "" with errno set.
std::string ReadLink(const std::string& path) {
  std::string link(PATH_MAX, '\0');
  const ssize_t length = Files().Readlink(path.c_str(), link.data(), link.size());
  if (length < 0) return {};
  if (static_cast<std::size_t>(length) == link.size()) {
    errno = ENAMETOOLONG;
    return {};
  }
  if (length == 0) {
    errno = ENOENT;
    return {};
  }
  link.resize(static_cast<std::size_t>(length));
  if (link.front() == '/') return link;
  return DirectoryOf(path) + "/" + link;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

LinkEnd FollowLinks(const std::string& name) {
  LinkEnd end{0, name};
  for (int link = 0; link <= kMaxLinks; ++link) {
    if (Files().Lstat(end.path.c_str(), &end.status) != 0) {
      if (errno != ENOENT) end.error = errno;
      return end;
    }
    if (!S_ISLNK(end.status.st_mode)) {
      end.exists = true;
      return end;
    }
    if (!MayFollow(end.path, end.status)) {
      end.error = EACCES;
      return end;
    }
    end.path = ReadLink(end.path);
    if (end.path.empty()) {
      end.error = errno;
      return end;
    }
  }
  end.error = ELOOP;
  return end;
}

}  // namespace zt
