#pragma once

#include <string>

namespace zt {

// The two rows every page shows at the bottom, 80 bytes each.
extern const std::string FooterRule;    // 80 underscores, row 24
extern const std::string FooterLegend;  // the F1 and F10 legend, row 25

// The rule on row 24 in the colours the caller set, then the legend on row
// 25 in 7 on 0, which stay in force.
void DrawFooter();

}  // namespace zt
