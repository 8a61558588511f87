/*
 * Checks the mapping between slot numbers, counted from 1, and the names a user types, in both
 * directions, and the suggestions for a mistyped name. PrintSet stands apart: it has no slot of
 * its own, so SlotOfName refuses it and IsPrintSetName knows it, while NearNames offers it like
 * the others.
 */
#include "commands/setting_names.h"

#include <set>
#include <string>
#include <vector>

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
  for (const auto& [slot, name] : known) EXPECT_EQ(SlotName(slot), name);
  std::set<std::string> names;
  for (int slot = 1; slot <= kSlots; ++slot) {
    names.insert(SlotName(slot));
    EXPECT_EQ(SlotOfName(SlotName(slot)), slot);
  }
  // Two slots that shared a name would leave the set smaller than kSlots.
  EXPECT_EQ(names.size(), std::size_t{kSlots});
}

TEST(SettingNames, NamesAreTakenInAnyCaseAndNothingElse) {
  EXPECT_EQ(SlotOfName("salestaxrate"), SalesTaxRate);
  EXPECT_EQ(SlotOfName("PAYMENTTERMS3"), 22);
  // The numbered names run from 1 to 10, so no number, 0 and 11 all miss; a trailing blank is not
  // trimmed away.
  for (const char* unknown : {"", "SalesCategoryName", "SalesCategoryName0", "SalesCategoryName11",
                              "PaymentTerms11", "SalesTaxRate ", "PrintSet"})
    EXPECT_FALSE(SlotOfName(unknown)) << unknown;
  EXPECT_TRUE(IsPrintSetName("printset"));
  EXPECT_FALSE(IsPrintSetName("PrintSets"));
}

// What a dealer mistypes: a letter dropped, doubled, changed or swapped,
// the number left off, the wrong case; nothing for a name like no other.
TEST(SettingNames, AMistypedNameLeadsToTheNamesItMayHaveMeant) {
  const struct {
    std::string_view typed;
    std::vector<std::string> near;
  } cases[] = {
      {"SalesTaxRat", {"SalesTaxRate"}},
      {"salestaxrates", {"SalesTaxRate"}},
      {"SlaesTaxRate", {"SalesTaxRate"}},
      {"SalesTax", {"SalesTaxRate"}},
      {"TaxOnLabour", {"TaxOnLabor"}},
      {"PaymentTerm1", {"PaymentTerms1"}},
      {"PrintSets", {"PrintSet"}},
      {"FormLeftChr", {"FormLeftChar"}},
      {"TaxOn", {"TaxOnLabor", "TaxOnShipping"}},
      {"SalesCategoryName11", {"SalesCategoryName1", "SalesCategoryName10"}},
      {"Nope", {}},
      {"x", {}},
      {"", {}},
  };
  // The lists are compared whole, so the order of the suggestions counts too: "TaxOn" must give
  // TaxOnLabor before TaxOnShipping.
  for (const auto& c : cases) EXPECT_EQ(NearNames(c.typed), c.near) << c.typed;
}

}  // namespace
}  // namespace zt::test
