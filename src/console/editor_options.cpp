/*
 * Keeps the one options record in a file-local variable and hands it out by reference, so a
 * reference held across a later SetEditorOptions shows the new values.
 */
#include "console/editor_options.h"

namespace zt {
namespace {

EditorOptions options;

}  // namespace

const EditorOptions& CurrentEditorOptions() { return options; }

void SetEditorOptions(std::string_view fillText, int extendedKeysEnd, int beepOnRejectedKey, int beepAtFieldEnd,
                      int immediateWrite) {
  if (!fillText.empty()) options.fillChar = fillText.front();
  options.extendedKeysEnd = extendedKeysEnd != 0;
  options.beepOnRejectedKey = beepOnRejectedKey != 0;
  options.beepAtFieldEnd = beepAtFieldEnd != 0;
  options.immediateWrite = immediateWrite != 0;
}

}  // namespace zt
