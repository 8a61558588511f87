/*
 * Plays one whole run of the program's main menu in a scratch folder and judges it by the
 * configuration file left behind.
 */
#include "support/main_loop_run.h"

#include <gtest/gtest.h>

#include "core/main_menu.h"
#include "screens/settings_screens.h"
#include "support/scripted_console.h"

namespace zt::test {

void ExpectMainLoopRun(const std::string& keys, Then then, int tones, const std::optional<Settings>& file,
                       const Settings& saved) {
  ScratchFolder folder;
  if (file) WriteConfigFile(FramedConfigBytes(*file));
  // Read after the file is set up, so it is the state that a run without saving must keep.
  const std::string before = ReadConfigFile();
  // Back at the main menu, F10 is what lets MainMenu return.
  ScriptedConsole console(keys + (then == Then::kExits ? "" : " F10"));
  EXPECT_NO_THROW(MainMenu(SettingsScreens()));
  EXPECT_EQ(console.KeysLeft(), 0u);
  ExpectOnlyErrorTones(console, tones);
  if (then == Then::kSaves)
    EXPECT_EQ(ReadConfigFile(), ConfigBytes(saved));
  else
    EXPECT_EQ(ReadConfigFile(), before);
}

}  // namespace zt::test
