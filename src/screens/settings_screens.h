#pragma once

#include <span>

#include "core/main_menu.h"

namespace zt {

// The screens behind the main menu's letters.
std::span<const MenuScreen> SettingsScreens();

}  // namespace zt
