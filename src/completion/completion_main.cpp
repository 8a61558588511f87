// Makes the bash completion of ztsetup at build time: the template given
// first, with the program's own options, names of the settings and letters
// of the print-character sets put in for @OPTIONS@, @SETTING_NAMES@ and
// @PRINT_SET_LETTERS@, and the two flags for @FLAG_NAMES@, to the file
// given second. Taken from the tables the
// program itself reads its arguments by, they cannot fall behind them.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "commands/command_line.h"
#include "commands/setting_names.h"
#include "core/config_table.h"
#include "screens/print_chars_screen.h"
#include "screens/tax_screens.h"

namespace {

std::string Options() {
  std::string options;
  for (const std::string& option : zt::OptionNames()) options += (options.empty() ? "" : " ") + option;
  return options;
}

std::string SettingNames() {
  std::string names;
  for (int slot = 1; slot <= zt::kSlots; ++slot) names += zt::SlotName(slot) + " ";
  return names + std::string(zt::kPrintSetName);
}

std::string PrintSetLetters() {
  std::string letters;
  for (const zt::PrintCharSet& set : zt::PrintCharSets()) {
    if (!letters.empty()) letters += ' ';
    letters += set.letter;
  }
  return letters;
}

// The two settings that take TRUE or FALSE, and those two values.
std::string FlagNames() { return zt::SlotName(zt::TaxOnLabor) + " " + zt::SlotName(zt::TaxOnShipping); }

void Replace(std::string& text, const std::string& placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zt_completion TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "zt_completion: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string script = text.str();
  Replace(script, "@OPTIONS@", Options());
  Replace(script, "@SETTING_NAMES@", SettingNames());
  Replace(script, "@PRINT_SET_NAME@", std::string(zt::kPrintSetName));
  Replace(script, "@PRINT_SET_LETTERS@", PrintSetLetters());
  Replace(script, "@FLAG_NAMES@", FlagNames());
  Replace(script, "@FLAG_VALUES@", std::string(zt::kTaxFlag) + " " + std::string(zt::kNoTaxFlag));
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << script;
  out.close();
  if (!out) {
    std::cerr << "zt_completion: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
