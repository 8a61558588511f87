#include "screens/settings_screens.h"

#include "screens/numbers_screen.h"
#include "screens/print_chars_screen.h"
#include "screens/tax_screens.h"

namespace zt {

std::span<const MenuScreen> SettingsScreens() {
  static const MenuScreen kScreens[] = {
      {'P', PrintCharsScreen},
      {'L', LaborTaxScreen},
      {'S', ShippingTaxScreen},
      {'N', NumbersScreen},
  };
  return kScreens;
}

}  // namespace zt
