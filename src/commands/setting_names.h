// The names the command line gives the 30 slots, one for each line of
// ZT.CNF: SalesCategoryName1 to SalesCategoryName10, LaborCategoryName, ...
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt {

// Not a slot: the letter of a print-character set, which sets slots 16 to 18.
inline constexpr std::string_view kPrintSetName = "PrintSet";

// The name of a slot, 1 to 30.
std::string SlotName(int slot);

// The slot of a name, in any case ("salestaxrate" is SalesTaxRate).
std::optional<int> SlotOfName(std::string_view name);

// Whether the name, in any case, is kPrintSetName.
bool IsPrintSetName(std::string_view name);

// Every name a command takes, in slot order and PrintSet last, as lines
// of at most 78 characters, each indented by two blanks.
std::string NameList();

}  // namespace zt
