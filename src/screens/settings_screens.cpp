/*
 * Ties six main-menu letters to the functions that run their screens. The returned span points
 * into a static array, so it stays valid after the call.
 */
#include "screens/settings_screens.h"

#include "screens/category_names_screen.h"
#include "screens/numbers_screen.h"
#include "screens/print_chars_screen.h"
#include "screens/tax_screens.h"
#include "screens/terms_screen.h"

namespace zt {

// In the order of the main menu's lines.
std::span<const MenuScreen> SettingsScreens() {
  static const MenuScreen kScreens[] = {
      {'P', PrintCharsScreen},
      {'R', CategoryNamesScreen},
      {'L', LaborTaxScreen},
      {'S', ShippingTaxScreen},
      {'N', NumbersScreen},
      {'T', TermsScreen},
  };
  return kScreens;
}

}  // namespace zt
