// The 30 site settings that ZT.EXE reads, as texts of code page 437 bytes.
#pragma once

#include <array>
#include <optional>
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
  // Tables are equal when their slots are, however each came about.
  bool operator==(const ConfigTable& other) const { return slots_ == other.slots_; }

  // The slots as the last load gave them, so that a save can tell the
  // changes made since from another program's; none before the first load.
  const std::optional<std::array<std::string, kSlots>>& Loaded() const { return loaded_; }
  void MarkLoaded() { loaded_ = slots_; }

 private:
  std::array<std::string, kSlots> slots_;
  std::optional<std::array<std::string, kSlots>> loaded_;
};

// The value of every slot when ZT.CNF is missing.
const std::array<std::string, kSlots>& DefaultSettings();

// A table holding DefaultSettings.
ConfigTable DefaultTable();

}  // namespace zt
