#include "scenarios.h"

#include <algorithm>
#include <array>

namespace zt::bench {
namespace {

using K = StepKind;

// Texts that show each ztsetup page has been drawn. Each is a single word
// without repeated letters, so a renderer cannot have split it with a
// repeat or a cursor move, and none stands in the same cells of the page
// before it.
constexpr std::string_view kMainMenu = "Selection";
constexpr std::string_view kExplanation = "CONTINUE";
constexpr std::string_view kChoice = "SELECTION";
constexpr std::string_view kLaborTax = "taxable";
constexpr std::string_view kShippingTax = "Canada";
constexpr std::string_view kNumbers = "STARTING";
constexpr std::string_view kCategories = "CATEGORIES";
constexpr std::string_view kTerms = "CUSTOMIZE";

// Every screen of ztsetup, from a directory without ZT.CNF (so the defaults
// are in force) and the keyboard in overtype, as the program starts.
constexpr std::array kZtsetupScript{
    Step{"\"P\"", K::kPageChange, kExplanation},
    Step{"\"C\"", K::kPageChange, kChoice},
    Step{"\"A\"", K::kPageChange, kMainMenu},  // set A stored and saved
    Step{"\"L\"", K::kPageChange, kLaborTax},
    Step{"\"b\"", K::kPageChange, kMainMenu},
    Step{"\"S\"", K::kPageChange, kShippingTax},
    Step{"Esc", K::kPageChange, kMainMenu},   // at a one-key prompt: saved, main menu
    Step{"\"N\"", K::kPageChange, kNumbers},  // customer number "0", cursor after it
    Step{"\"1\"", K::kTypedAtEnd},
    Step{"\"2\"", K::kTypedAtEnd},  // "012"
    Step{"Left", K::kLeftRight},
    Step{"Right", K::kLeftRight},
    Step{"Backspace", K::kEdit},  // "01"
    Step{"Enter", K::kMove},      // invoice number "9999", help line rewritten
    Step{"Home", K::kMove},
    Step{"Del", K::kEdit},    // "999"
    Step{"Enter", K::kMove},  // copies
    Step{"Enter", K::kMove},  // tax rate
    Step{"Up", K::kMove},     // copies again
    Step{"Enter", K::kMove},
    Step{"Enter", K::kPageChange, kMainMenu},    // screen done, saved
    Step{"\"R\"", K::kPageChange, kCategories},  // "Sale Cat #1", full, cursor past it
    Step{"Esc", K::kEsc},  // on to field 2: no file work, unlike Esc at a prompt
    Step{"Left", K::kLeftRight},
    Step{"Left", K::kLeftRight},
    Step{"Left", K::kLeftRight},  // before "#2"
    Step{"Ctrl-End", K::kEdit},   // "Sale Cat"
    Step{"\"X\"", K::kTypedAtEnd},
    Step{"\"Y\"", K::kTypedAtEnd},  // "Sale CatXY"
    Step{"Ins", K::kMove},          // insert mode from here on
    Step{"Home", K::kMove},
    Step{"Right", K::kLeftRight},
    Step{"\"q\"", K::kTypedInside, {}, "Sale CatXY-", "Sqale CatXY"},
    Step{"Backspace", K::kEdit},   // "Sale CatXY"
    Step{"Ctrl-Right", K::kMove},  // to "CatXY"
    Step{"\"_\"", K::kTypedInside, {}, "Sale CatXY-", "Sale _CatXY"},
    Step{"Down", K::kMove},
    Step{"Up", K::kMove},
    Step{"Up", K::kMove},
    Step{"Up", K::kMove},                   // refused on field 1: the tone
    Step{"F1", K::kPageChange, kMainMenu},  // nothing saved
    Step{"\"T\"", K::kPageChange, kTerms},  // "PAID - CASH", insert mode
    Step{"Space", K::kTypedAtEnd},
    Step{"\"N\"", K::kTypedAtEnd},
    Step{"\"O\"", K::kTypedAtEnd},
    Step{"\"W\"", K::kTypedAtEnd},  // "PAID - CASH NOW"
    Step{"Home", K::kMove},
    Step{"Ctrl-Right", K::kMove},
    Step{"Ctrl-Right", K::kMove},  // on "CASH"
    Step{"\"x\"", K::kTypedInside, {}, "PAID - CASH NOW----------", "PAID - xCASH NOW---------"},
    Step{"Backspace", K::kEdit},
    Step{"End", K::kMove},
    Step{"Down", K::kMove},
    Step{"Down", K::kMove},
    Step{"Down", K::kMove},
    Step{"Down", K::kMove},
    Step{"Down", K::kMove},
    Step{"Down", K::kMove},
    Step{"Down", K::kMove},
    Step{"Down", K::kMove},
    Step{"Down", K::kMove},                    // field 10
    Step{"Enter", K::kPageChange, kMainMenu},  // upper-cased, padded, saved
    Step{"F10", K::kLeave},
};

// The lone Esc where it causes output and nothing else (in a field it moves
// to the next field; at a prompt it would also save the file), for the run
// with the kitty keyboard protocol.
constexpr std::array kZtsetupEscScript{
    Step{"\"R\"", K::kPageChange, kCategories},
    Step{"Esc", K::kEsc},
    Step{"Esc", K::kEsc},
    Step{"Esc", K::kEsc},
};

constexpr std::array kPeerMenuScript{
    Step{"Down", K::kMove}, Step{"Down", K::kMove}, Step{"Down", K::kMove},
    Step{"Down", K::kMove}, Step{"Down", K::kMove}, Step{"Up", K::kMove},
    Step{"Up", K::kMove},   Step{"Esc", K::kEsc},  // leaves the program
};

constexpr std::array kPeerInputScript{
    Step{"\"X\"", K::kTypedAtEnd}, Step{"\"Y\"", K::kTypedAtEnd}, Step{"Left", K::kLeftRight},
    Step{"Right", K::kLeftRight},  Step{"Home", K::kMove},        Step{"\"q\"", K::kTypedInside},
    Step{"Esc", K::kEsc},  // leaves the program
};

// The peers show ztsetup's own menu and first field.
std::vector<std::string> MenuArgs() {
  std::vector<std::string> args{"--title", "C O N F I G U R E   Z E T A   T I L L",
                                "--menu",  "Enter '1st LETTER' Of Your Selection:",
                                "20",      "76",
                                "6"};
  constexpr std::array<std::array<std::string_view, 2>, 6> kEntries{{
      {"P", "PRINTING ----- Print Forms Using GRAPHIC Or TEXT Characters"},
      {"R", "RENAME ------- Rename Sales Categories On Screens & Forms"},
      {"L", "LABOR TAX ---- Sales Tax Charges (Yes/No) On LABOR Charges"},
      {"S", "SHIPPING TAX - Sales Tax Charges (Yes/No) On SHIPPING Charges"},
      {"N", "NUMBERS ------ Sales Tax Rate, Inv#/Cust#, Num Printed Invoices"},
      {"T", "TERMS & COND - Enter Your Own Terms For Payment Of Invoices"},
  }};
  for (const auto& [tag, text] : kEntries) {
    args.emplace_back(tag);
    args.emplace_back(text);
  }
  return args;
}

std::vector<std::string> InputArgs() {
  return {"--title",    "RENAME ALL SALES CATEGORIES",
          "--inputbox", "Enter New Name For Sales Category #1:",
          "8",          "50",
          "Sale Cat #1"};
}

}  // namespace

std::vector<Scenario> AllScenarios() {
  constexpr std::string_view kPeerMenuMarker = "Payment";
  constexpr std::string_view kPeerInputMarker = "Category";
  std::vector<Scenario> all;
  for (const char* term : {"xterm-256color", "screen-256color"})
    all.push_back(
        {"ztsetup", "ztsetup", {}, term, ReplyMode::kLegacy, kMainMenu, kZtsetupScript, true});
  all.push_back({"ztsetup (kitty keys)",
                 "ztsetup",
                 {},
                 "xterm-256color",
                 ReplyMode::kKitty,
                 kMainMenu,
                 kZtsetupEscScript,
                 false});
  for (const char* peer : {"dialog", "whiptail"}) {
    const std::string name(peer);
    for (const char* term : {"xterm-256color", "screen-256color"})
      all.push_back({name + " --menu", name, MenuArgs(), term, ReplyMode::kLegacy, kPeerMenuMarker,
                     kPeerMenuScript, false});
    all.push_back({name + " --inputbox", name, InputArgs(), "xterm-256color", ReplyMode::kLegacy,
                   kPeerInputMarker, kPeerInputScript, false});
  }
  return all;
}

std::string_view KindName(StepKind kind) {
  switch (kind) {
    case K::kMove:
      return "move";
    case K::kPageChange:
      return "page";
    case K::kTypedAtEnd:
      return "typed at end";
    case K::kTypedInside:
      return "typed inside";
    case K::kLeftRight:
      return "left/right";
    case K::kEdit:
      return "delete";
    case K::kEsc:
      return "lone Esc";
    case K::kLeave:
      return "leave";
  }
  return "?";
}

std::size_t ChangedCells(const Step& step) {
  const std::size_t common = std::min(step.before.size(), step.after.size());
  std::size_t changed = std::max(step.before.size(), step.after.size()) - common;
  for (std::size_t i = 0; i < common; ++i) changed += step.before[i] != step.after[i];
  return changed;
}

}  // namespace zt::bench
