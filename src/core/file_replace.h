// Replacing a whole file so that a reader sees the old contents or the new,
// never a part, a failure leaves the old file as it was, and two programs
// saving at once never overwrite each other's changes unseen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zt {

// Makes the new contents from the file as it is once the save holds it:
// current is a descriptor to read it from, or -1 when there is no file. It
// may throw FileError to stop the save before anything is written.
using MakeContents = std::function<std::string(int current)>;

// Gives the file name the bytes that make returns. The file is locked
// (flock, exclusive) while make reads it and until the new contents have
// its name, so that savers that lock take turns; a saver that found the
// file renamed over while it waited starts again with the new one. The new
// contents go to a file of an unpredictable name created beside it
// (exclusively, synced) that then takes the name's place, with the old
// file's permissions, extended attributes (its access control list among
// them) and, where the system lets us, its owner and group. A name that is a
// symbolic link has the end of its chain replaced, not the link; links are
// followed only as link_walk.h allows. Just before the new file takes the
// name, the name must still lead to the file that make read, and a file
// created where there was none must still have no rival. An existing file
// that may not be written stops the save before anything is written, as
// writing it in place would. Any failure removes the new file, leaves the
// old one unchanged and throws FileError naming the file and the reason.
//
// A save also removes the temporary files that killed saves left beside
// the file: names of its own pattern whose files are a minute old and
// locked by no live save.
void ReplaceFile(const std::string& name, const MakeContents& make);

// Gives the name these bytes only if no file has it: a new file, made as
// ReplaceFile makes one, takes the name only while nothing else has it, so
// that a file or link that another program put there meanwhile is never
// replaced and no link is followed. False, with nothing written, when the
// name is taken; any other failure throws FileError as ReplaceFile does.
bool CreateFile(const std::string& name, std::string_view contents);

}  // namespace zt
