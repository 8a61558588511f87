// Replacing a whole file so that a reader sees the old contents or the new,
// never a part, and a failure leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// Gives the file name the contents bytes. The new contents go to a file
// created beside it (exclusively, synced) that then takes the name's place,
// with the old file's permissions and, where the system lets us, its owner
// and group. A name that is a symbolic link has the end of its chain
// replaced, not the link. An existing file that may not be written stops the
// save before anything is written, as writing it in place would. Any failure
// removes the new file, leaves the old one unchanged and throws FileError
// naming the file and the system's reason.
void ReplaceFile(const std::string& name, std::string_view contents);

}  // namespace zt
