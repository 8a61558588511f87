#include "screens/settings_screens.h"

#include "screens/category_names_screen.h"
#include "screens/terms_screen.h"

namespace zt {

std::span<const MenuScreen> SettingsScreens() {
  static const MenuScreen kScreens[] = {
      {'P', nullptr},
      {'R', CategoryNamesScreen},
      {'T', TermsScreen},
  };
  return kScreens;
}

}  // namespace zt
