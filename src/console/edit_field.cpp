#include "console/edit_field.h"

#include <algorithm>

#include "console/editor_options.h"
#include "console/line_editor.h"
#include "platform/console.h"

namespace zt {

void EditField(std::string& value, int width, int row, int column, int classMask, int mustFill, int attribute,
               std::int16_t& keyCode) {
  const auto cells = static_cast<std::size_t>(std::max(width, 0));
  std::string buffer = value.substr(0, std::min(value.size(), cells));
  buffer.resize(cells, ' ');
  // A value longer than the field (a long line of ZT.CNF) is edited as its
  // first width bytes: the editor needs a length within its buffer.
  auto length = static_cast<std::int16_t>(std::min(value.size(), cells));
  Locate(row, column);
  SetEditorOptions("-", 1, 1, 1, 1);
  LineEditor(buffer, length, classMask, mustFill, attribute, keyCode);
  value = buffer.substr(0, static_cast<std::size_t>(length));
}

}  // namespace zt
