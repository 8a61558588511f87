/*
 * Passes a fixed pitch and length to the console's Tone.
 */
#include "console/error_tone.h"

#include "platform/console.h"

namespace zt {

void ErrorTone() { Tone(100, 1); }

}  // namespace zt
