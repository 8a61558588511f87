#pragma once

namespace zt {

// The refusal sound of the prompts and the screens' checks: 100 Hz for one
// tick of the PC clock (about 55 ms).
void ErrorTone();

}  // namespace zt
