#pragma once

namespace zt {

// What --help prints: every option, the settings and what each takes, the
// exit statuses and examples.
extern const char kHelpText[];

}  // namespace zt
