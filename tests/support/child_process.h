// Waiting on a child process of a test, and seeing what it is doing.
#pragma once

#include <sys/types.h>

namespace zt::test {

// The child's wait status; a child still there after ten seconds has hung,
// and is killed (the test fails).
int WaitForChild(pid_t child);

// The child's state letter from /proc: 'S' asleep in the kernel (as in a
// wait for input, or a write that waits), 'T' stopped, and so on; '?' when
// it cannot be read.
char ChildState(pid_t child);

// Waits until the child is in that state; false after ten seconds.
bool WaitForChildState(pid_t child, char state);

}  // namespace zt::test
