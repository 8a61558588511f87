/*
 * Checks the mapping between slot numbers and setting names in both directions, and the printed
 * list of names. PrintSet is treated apart throughout: it is a name the commands accept but not a
 * slot.
 */
#include "commands/setting_names.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/config_table.h"

namespace zt::test {
namespace {

TEST(SettingNames, EverySlotHasItsOwnNameAndTheNameLeadsBackToIt) {
  const std::pair<int, std::string> known[] = {
      {1, "SalesCategoryName1"}, {10, "SalesCategoryName10"}, {11, "LaborCategoryName"},
      {12, "StartCustomerNumber"}, {13, "StartInvoiceNumber"}, {14, "TaxOnLabor"},
      {15, "TaxOnShipping"}, {16, "FormRuleChar"}, {17, "FormLeftChar"},
      {18, "FormRightChar"}, {19, "InvoiceCopies"}, {20, "PaymentTerms1"},
      {29, "PaymentTerms10"}, {30, "SalesTaxRate"},
  };
  // Fixed pairs pin the names down at both ends of each numbered series; the loop below only shows
  // that names and slots agree with each other.
  for (const auto& [slot, name] : known) EXPECT_EQ(SlotName(slot), name);
  std::set<std::string> names;
  for (int slot = 1; slot <= kSlots; ++slot) {
    names.insert(SlotName(slot));
    EXPECT_EQ(SlotOfName(SlotName(slot)), slot);
  }
  // A name shared by two slots would make the set smaller.
  EXPECT_EQ(names.size(), std::size_t{kSlots});
}

TEST(SettingNames, NamesAreTakenInAnyCaseAndNothingElse) {
  EXPECT_EQ(SlotOfName("salestaxrate"), SalesTaxRate);
  // PaymentTerms1 is slot 20, so number 3 is 20 + 2 = 22.
  EXPECT_EQ(SlotOfName("PAYMENTTERMS3"), 22);
  // Series names need a number from 1 to 10, and a trailing blank is not trimmed.
  for (const char* unknown : {"", "SalesCategoryName", "SalesCategoryName0", "SalesCategoryName11",
                              "PaymentTerms11", "SalesTaxRate ", "PrintSet"})
    EXPECT_FALSE(SlotOfName(unknown)) << unknown;
  EXPECT_TRUE(IsPrintSetName("printset"));
  EXPECT_FALSE(IsPrintSetName("PrintSets"));
}

TEST(SettingNames, TheListHoldsEveryNameInLinesOfAtMost78) {
  const std::string list = NameList();
  for (int slot = 1; slot <= kSlots; ++slot)
    EXPECT_NE(list.find(" " + SlotName(slot) + (slot == kSlots ? " " : "")), std::string::npos) << slot;
  EXPECT_NE(list.find(" PrintSet\n"), std::string::npos);
  std::size_t start = 0;
  // The step moves start past the newline just found, so end - start is the line's length without
  // it.
  for (std::size_t end = list.find('\n'); end != std::string::npos; end = list.find('\n', start = end + 1)) {
    EXPECT_LE(end - start, 78u);
    EXPECT_EQ(list.substr(start, 2), "  ");
  }
}

}  // namespace
}  // namespace zt::test
