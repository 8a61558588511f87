// The line editor's lasting options: one record for the whole run, changed
// only by SetEditorOptions and read by every later edit.
#pragma once

#include <string_view>

namespace zt {

struct EditorOptions {
  char fillChar = '_';             // shown in the field's cells beyond the text
  bool extendedKeysEnd = false;    // an extended key that is no editing key ends the edit (else it is refused)
  bool beepOnRejectedKey = false;  // a refused key rings the bell (else it is ignored in silence)
  bool beepAtFieldEnd = false;     // a character typed past the field's last cell rings the bell
  // Writing cells only during the display's horizontal retrace kept old
  // colour adapters free of snow; a terminal needs no such timing, so this
  // is held for whoever reads the options back and changes no output.
  bool immediateWrite = false;
};

// The options in force: the defaults above until the first SetEditorOptions.
const EditorOptions& CurrentEditorOptions();

// The first byte of fillText becomes fillChar; an empty fillText keeps the
// fillChar in force. Each switch is on when nonzero.
void SetEditorOptions(std::string_view fillText, int extendedKeysEnd, int beepOnRejectedKey, int beepAtFieldEnd,
                      int immediateWrite);

}  // namespace zt
