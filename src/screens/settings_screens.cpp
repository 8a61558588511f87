#include "screens/settings_screens.h"

#include "screens/numbers_screen.h"

namespace zt {

std::span<const MenuScreen> SettingsScreens() {
  static const MenuScreen kScreens[] = {
      {'P', nullptr},
      {'N', NumbersScreen},
  };
  return kScreens;
}

}  // namespace zt
