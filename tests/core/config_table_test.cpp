#include "core/config_table.h"

#include <string>

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(DefaultTable, HoldsEachDefaultInItsSlot) {
  const ConfigTable table = DefaultTable();
  for (int slot = 1; slot <= kSlots; ++slot) EXPECT_EQ(table[slot], DefaultSettings()[slot - 1]) << "slot " << slot;
  EXPECT_EQ(table[SalesCategoryName], "Sale Cat #1");
  EXPECT_EQ(table[LaborCategoryName], "LABOR CHRGS");
  EXPECT_EQ(table[SalesTaxRate], ".05");
}

}  // namespace
}  // namespace zt
