/*
 * Derives every name from one table of groups, so that naming a slot, finding a slot by name and
 * suggesting names cannot drift apart. SlotOfName and NearNames go through SlotName for each slot.
 * PrintSet has no slot here, so it is matched and suggested separately.
 */
#include "commands/setting_names.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/config_table.h"

namespace zt {
namespace {

// Slots that share a name are told apart by a number after it, from 1.
struct NameGroup {
  int firstSlot;
  int count;
  std::string_view name;
};

// The groups must cover slots 1 to kSlots without a gap: a slot in none gets an empty name, which
// an empty argument would then match.
constexpr NameGroup kGroups[] = {
    {SalesCategoryName, 10, "SalesCategoryName"},
    {LaborCategoryName, 1, "LaborCategoryName"},
    {StartCustomerNumber, 1, "StartCustomerNumber"},
    {StartInvoiceNumber, 1, "StartInvoiceNumber"},
    {TaxOnLabor, 1, "TaxOnLabor"},
    {TaxOnShipping, 1, "TaxOnShipping"},
    {FormRuleChar, 1, "FormRuleChar"},
    {FormLeftChar, 1, "FormLeftChar"},
    {FormRightChar, 1, "FormRightChar"},
    {InvoiceCopies, 1, "InvoiceCopies"},
    {PaymentTerms, 10, "PaymentTerms"},
    {SalesTaxRate, 1, "SalesTaxRate"},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The letters, in any case, that one must add, drop, change or swap with
// its neighbour to make one name of the other.
std::size_t Distance(std::string_view a, std::string_view b) {
  auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  // d[i][j] is the distance between the first i letters of a and the first j of b, so the last
  // cell is the answer.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      // Counts a swap of neighbours as one step: "Slaes" is 1 from "Sales", not 2.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::string SlotName(int slot) {
  for (const NameGroup& group : kGroups) {
    if (slot < group.firstSlot || slot >= group.firstSlot + group.count) continue;
    if (group.count == 1) return std::string(group.name);
    // The third slot of the first group becomes SalesCategoryName3.
    return std::string(group.name) + std::to_string(slot - group.firstSlot + 1);
  }
  return {};
}

std::optional<int> SlotOfName(std::string_view name) {
  for (int slot = 1; slot <= kSlots; ++slot)
    if (SameIgnoringCase(name, SlotName(slot))) return slot;
  return std::nullopt;
}

bool IsPrintSetName(std::string_view name) { return SameIgnoringCase(name, kPrintSetName); }

std::vector<std::string> NearNames(std::string_view name) {
  std::vector<std::string> all;
  for (int slot = 1; slot <= kSlots; ++slot) all.push_back(SlotName(slot));
  all.emplace_back(kPrintSetName);
  // Longer names may hold more slips: the 11 letters of "SalesTaxRat" allow 11 / 4 = 2, and the
  // bounds are 1 and 3.
  const std::size_t limit = std::clamp<std::size_t>(name.size() / 4, 1, 3);
  std::size_t best = limit + 1;
  for (const std::string& known : all) best = std::min(best, Distance(name, known));
  std::vector<std::string> near;
  // Takes all names that tie for the smallest distance. When none is near enough, a beginning of
  // at least 3 letters counts: "Sales" brings the ten SalesCategoryName settings and SalesTaxRate.
  for (const std::string& known : all)
    if (best <= limit ? Distance(name, known) == best
                      : name.size() >= 3 && SameIgnoringCase(name, std::string_view(known).substr(0, name.size())))
      near.push_back(known);
  return near;
}

}  // namespace zt
