/*
 * Supplies terminal capabilities to tests, from the terminal database or from entries compiled on
 * the spot. A ScratchTerminfo redirects TERMINFO for the whole process, so entries made by Compile
 * must be loaded while it lives. Overlapping objects must end in reverse order.
 */
#include "support/terminal_entry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/keys/key_sequences.h"

namespace zt::test {

TermCaps TerminalEntry(const std::string& term) {
  auto caps = LoadTermCaps(term, KeyCapabilityNames());
  if (!caps) throw std::runtime_error("no terminfo entry for " + term);
  return *caps;
}

ScratchTerminfo::ScratchTerminfo() {
  char folder[] = "/tmp/zt-terminfo.XXXXXX";
  if (mkdtemp(folder) != nullptr) folder_ = folder;
  // Copied before setenv, which may invalidate the pointer getenv returned.
  if (const char* old = std::getenv("TERMINFO")) old_ = old;
  setenv("TERMINFO", folder_.c_str(), 1);
}

ScratchTerminfo::~ScratchTerminfo() {
  if (old_.empty()) unsetenv("TERMINFO");
  else setenv("TERMINFO", old_.c_str(), 1);
  // With an error code remove_all reports failure instead of throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool ScratchTerminfo::Compile(const std::string& source) {
  const std::string file = folder_ + "/entries.src";
  std::ofstream(file) << source;
  const std::string command = "tic -x -o '" + folder_ + "' '" + file + "' 2>/dev/null";
  return !folder_.empty() && std::system(command.c_str()) == 0;
}

}  // namespace zt::test
