#pragma once

#include <string_view>

#include "core/config_table.h"

namespace zt {

// Main-menu letters L and S: one page each that sets a yes/no flag of the
// table, A storing "FALSE" (no sales tax) and B "TRUE". Esc returns with the
// flag unchanged; F1 and F10 leave their code in Choice. Neither screen
// shows the value in force, and each touches only its own slot.
inline constexpr std::string_view kNoTaxFlag = "FALSE";  // answer A
inline constexpr std::string_view kTaxFlag = "TRUE";     // answer B

void LaborTaxScreen(ConfigTable& table);     // TaxOnLabor, slot 14
void ShippingTaxScreen(ConfigTable& table);  // TaxOnShipping, slot 15

}  // namespace zt
