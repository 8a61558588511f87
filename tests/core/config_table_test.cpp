/*
 * Compares the table that DefaultTable() builds, slot by slot, with a list written out by hand,
 * and then reads four slots again through their named constants, so that a changed text, a moved
 * default and a renumbered constant each fail.
 */
#include "core/config_table.h"

#include <array>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace zt {
namespace {

// The defaults written out here, not taken from the code that holds them,
// so that a wrong or shifted default shows.
TEST(DefaultTable, HoldsEachDefaultInItsSlot) {
  const std::array<std::string_view, kSlots> expected = {
      "Sale Cat #1",        "Sale Cat #2",        "Sale Cat #3",        "Sale Cat #4",
      "Sale Cat #5",        "Sale Cat #6",        "Sale Cat #7",        "Sale Cat #8",
      "Sale Cat #9",        "Sale Cat 10",        "LABOR CHRGS",        "0",
      "9999",               "TRUE",               "FALSE",              "-",
      "|",                  "|",                  "1",                  "PAID - CASH",
      "PAID - CHECK",       "PAID - CREDIT CARD", "PREPAID ORDER",      "COLLECT ON DELIVERY",
      "NET CASH - 10 DAYS", "NET CASH - 15 DAYS", "NET CASH - 30 DAYS", "DUE ON RECEIPT",
      "SPECIAL PRE-ARRANGEMENT", ".05",
  };
  const ConfigTable table = DefaultTable();
  // Slots count from 1 and the array from 0: slot 11 is compared with expected[10], "LABOR CHRGS".
  // A list one entry short would still compile and leave an empty view in the last slot.
  for (int slot = 1; slot <= kSlots; ++slot)
    EXPECT_EQ(table[slot], expected[static_cast<std::size_t>(slot - 1)]) << "slot " << slot;
  EXPECT_EQ(table[SalesCategoryName], "Sale Cat #1");
  EXPECT_EQ(table[LaborCategoryName], "LABOR CHRGS");
  EXPECT_EQ(table[PaymentTerms], "PAID - CASH");
  EXPECT_EQ(table[SalesTaxRate], ".05");
}

}  // namespace
}  // namespace zt
