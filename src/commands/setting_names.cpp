/*
 * Translates between slot numbers and names from one table of groups. SlotOfName has no table of
 * its own: it builds each slot's name with SlotName and compares, so the two directions cannot
 * disagree.
 */
#include "commands/setting_names.h"

#include <algorithm>
#include <cctype>

#include "core/config_table.h"

namespace zt {
namespace {

// Slots that share a name are told apart by a number after it, from 1.
struct NameGroup {
  int firstSlot;
  int count;
  std::string_view name;
};

// The counts add up to the 30 slots. A slot left out of the groups would get an empty name, which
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

}  // namespace

std::string SlotName(int slot) {
  for (const NameGroup& group : kGroups) {
    if (slot < group.firstSlot || slot >= group.firstSlot + group.count) continue;
    if (group.count == 1) return std::string(group.name);
    // Numbers count from 1 within the group: the slot two after the first PaymentTerms slot is
    // PaymentTerms3.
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

std::string NameList() {
  constexpr std::size_t kWidth = 78;
  std::string list;
  std::string line = " ";
  auto add = [&](std::string_view name) {
    // The 1 is the blank put before the name. As a line starts with one blank, its first name is
    // indented by two.
    if (line.size() + 1 + name.size() > kWidth) {
      list += line + "\n";
      line = " ";
    }
    line += " ";
    line += name;
  };
  for (int slot = 1; slot <= kSlots; ++slot) add(SlotName(slot));
  add(kPrintSetName);
  // The last line is still in line, as add moves a line to list only when the next name does not
  // fit.
  return list + line + "\n";
}

}  // namespace zt
