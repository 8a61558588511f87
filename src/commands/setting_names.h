// The names the command line gives the 30 slots, one for each line of
// ZT.CNF: SalesCategoryName1 to SalesCategoryName10, LaborCategoryName, ...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Not a slot: the letter of a print-character set, which sets slots 16 to 18.
inline constexpr std::string_view kPrintSetName = "PrintSet";

// The name of a slot, 1 to 30.
std::string SlotName(int slot);

// The slot of a name, in any case ("salestaxrate" is SalesTaxRate).
std::optional<int> SlotOfName(std::string_view name);

// Whether the name, in any case, is kPrintSetName.
bool IsPrintSetName(std::string_view name);

// The names a mistyped name most likely meant, in slot order and
// PrintSet last: those a letter or two away (more for a longer name),
// else those it begins; none when no name is like it.
std::vector<std::string> NearNames(std::string_view name);

}  // namespace zt
