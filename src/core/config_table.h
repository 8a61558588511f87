// The 30 site settings that ZT.EXE reads, as texts of code page 437 bytes.
#pragma once

#include <array>
#include <string>

namespace zt {

inline constexpr int kSlots = 30;

// Slot numbers, 1 to 30, as ZT.CNF orders its lines.
enum Slot : int {
  SalesCategoryName = 1,     // 1 to 10
  LaborCategoryName = 11,
  StartCustomerNumber = 12,
  StartInvoiceNumber = 13,
  TaxOnLabor = 14,           // "TRUE" or "FALSE"
  TaxOnShipping = 15,
  FormRuleChar = 16,         // one byte each
  FormLeftChar = 17,
  FormRightChar = 18,
  InvoiceCopies = 19,
  PaymentTerms = 20,         // 20 to 29
  SalesTaxRate = 30,
};

class ConfigTable {
 public:
  // Slots are numbered 1 to 30; any other number throws std::out_of_range.
  std::string& operator[](int slot) { return slots_.at(slot - 1); }
  const std::string& operator[](int slot) const { return slots_.at(slot - 1); }
  bool operator==(const ConfigTable&) const = default;

 private:
  std::array<std::string, kSlots> slots_;
};

// The value of every slot when ZT.CNF is missing.
const std::array<std::string, kSlots>& DefaultSettings();

// A table holding DefaultSettings.
ConfigTable DefaultTable();

}  // namespace zt
