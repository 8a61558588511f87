// Following the symbolic links of ZT.CNF's name as the kernel follows them
// for a plain open when it guards sticky world-writable directories (such as
// /tmp): a link there is followed only when it belongs to the user who runs
// the program or to the directory's owner. The rule holds whether or not the
// kernel enforces it, so a link that another user planted never leads a save
// to a file of that user's choosing.
#pragma once

#include <sys/stat.h>

#include <string>

namespace zt {

struct LinkEnd {
  int error = 0;       // 0, or why the name leads nowhere usable (errno)
  std::string path;    // the last name of the chain: the file, or the one to create
  bool exists = false; // a file (of any type but a link) has that name
  struct stat status {};
};

// Walks name's links, each read from its own directory, to their end. A
// dangling link ends at the name it points to, with exists false; a link
// that may not be followed gives EACCES, too many links ELOOP.
LinkEnd FollowLinks(const std::string& name);

// The directory part of a path: "." for a bare name.
std::string DirectoryOf(const std::string& path);

}  // namespace zt
