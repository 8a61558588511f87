// Another user at work beside the test: an action run in a child process
// as the user nobody. Only root can become another user; tests that need
// one skip elsewhere.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace zt::test {
inline namespace core_files {

struct OtherUser {
  uid_t uid;
  gid_t gid;
};

// nobody, when the tests run as root and the system has that user.
inline std::optional<OtherUser> Nobody() {
  if (::geteuid() != 0) return std::nullopt;
  const passwd* entry = ::getpwnam("nobody");
  if (entry == nullptr) return std::nullopt;
  return OtherUser{entry->pw_uid, entry->pw_gid};
}

// Runs action as user in a child process: true when it returned true. With
// alsoIn, the user is a member of that group besides its own.
inline bool RunAs(const OtherUser& user, const std::function<bool()>& action,
                  std::optional<gid_t> alsoIn = std::nullopt) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool became = ::setgroups(alsoIn ? 1 : 0, alsoIn ? &*alsoIn : nullptr) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0 &&
                        ::setresuid(user.uid, user.uid, user.uid) == 0;
    ::_exit(became && action() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace core_files
}  // namespace zt::test
