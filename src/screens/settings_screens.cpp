#include "screens/settings_screens.h"

namespace zt {

std::span<const MenuScreen> SettingsScreens() {
  static const MenuScreen kScreens[] = {
      {'P', nullptr},
  };
  return kScreens;
}

}  // namespace zt
