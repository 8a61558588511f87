#pragma once

#include <span>

#include "core/config_table.h"

namespace zt {

// A settings screen: it draws its page, edits its own slots of the table in
// place and reports how it ended through Choice.
using ScreenProcedure = void (*)(ConfigTable& table);

struct MenuScreen {
  char letter;  // upper case, one of "LNPRST"
  ScreenProcedure run;
};

// The program: prepares the console and the table, then runs the main menu
// until F10 (or a screen's F10 code) and the exit sequence. core/ knows no
// screen, so the caller hands the six in; a letter without one acts as Esc.
void MainMenu(std::span<const MenuScreen> screens);

}  // namespace zt
