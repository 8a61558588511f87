#include "console/choice.h"

namespace zt {

std::string Choice;
std::int16_t KeyCode = 0;

}  // namespace zt
