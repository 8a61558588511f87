#pragma once

#include <sys/types.h>

#include <string>

namespace zt {

// Why a file of this mode, not a regular file, cannot hold the settings:
// "Is a directory", or "it is a FIFO, not a regular file" and the like.
std::string NotRegularReason(mode_t mode);

}  // namespace zt
