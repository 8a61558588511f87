/*
 * Supplies the default settings from one constant array, built on the first call and copied slot
 * by slot into a new table.
 */
#include "core/config_table.h"

namespace zt {

const std::array<std::string, kSlots>& DefaultSettings() {
  // Position decides the slot: "9999" at index 12 is slot 13, StartInvoiceNumber.
  static const std::array<std::string, kSlots> kDefaults = {
      "Sale Cat #1", "Sale Cat #2", "Sale Cat #3", "Sale Cat #4", "Sale Cat #5",
      "Sale Cat #6", "Sale Cat #7", "Sale Cat #8", "Sale Cat #9", "Sale Cat 10",
      "LABOR CHRGS",
      "0", "9999",
      "TRUE", "FALSE",
      "-", "|", "|",
      "1",
      "PAID - CASH", "PAID - CHECK", "PAID - CREDIT CARD", "PREPAID ORDER", "COLLECT ON DELIVERY",
      "NET CASH - 10 DAYS", "NET CASH - 15 DAYS", "NET CASH - 30 DAYS", "DUE ON RECEIPT",
      "SPECIAL PRE-ARRANGEMENT",
      ".05",
  };
  return kDefaults;
}

// The table is not yet marked as loaded; LoadConfigTable does that itself.
ConfigTable DefaultTable() {
  ConfigTable table;
  for (int slot = 1; slot <= kSlots; ++slot) table[slot] = DefaultSettings()[slot - 1];
  return table;
}

}  // namespace zt
