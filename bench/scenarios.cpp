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
    Step{"\"P\"", K::PageChange, kExplanation},
    Step{"\"C\"", K::PageChange, kChoice},
    Step{"\"A\"", K::PageChange, kMainMenu},  // set A stored and saved
    Step{"\"L\"", K::PageChange, kLaborTax},
    Step{"\"b\"", K::PageChange, kMainMenu},
    Step{"\"S\"", K::PageChange, kShippingTax},
    Step{"Esc", K::PageChange, kMainMenu},   // at a one-key prompt: saved, main menu
    Step{"\"N\"", K::PageChange, kNumbers},  // customer number "0", cursor after it
    Step{"\"1\"", K::TypedAtEnd},
    Step{"\"2\"", K::TypedAtEnd},  // "012"
    Step{"Left", K::LeftRight},
    Step{"Right", K::LeftRight},
    Step{"Backspace", K::Edit},  // "01"
    Step{"Enter", K::Move},      // invoice number "9999", help line rewritten
    Step{"Home", K::Move},
    Step{"Del", K::Edit},    // "999"
    Step{"Enter", K::Move},  // copies
    Step{"Enter", K::Move},  // tax rate
    Step{"Up", K::Move},     // copies again
    Step{"Enter", K::Move},
    Step{"Enter", K::PageChange, kMainMenu},    // screen done, saved
    Step{"\"R\"", K::PageChange, kCategories},  // "Sale Cat #1", full, cursor past it
    Step{"Esc", K::Esc},  // on to field 2: no file work, unlike Esc at a prompt
    Step{"Left", K::LeftRight},
    Step{"Left", K::LeftRight},
    Step{"Left", K::LeftRight},  // before "#2"
    Step{"Ctrl-End", K::Edit},   // "Sale Cat"
    Step{"\"X\"", K::TypedAtEnd},
    Step{"\"Y\"", K::TypedAtEnd},  // "Sale CatXY"
    Step{"Ins", K::Move},          // insert mode from here on
    Step{"Home", K::Move},
    Step{"Right", K::LeftRight},
    Step{"\"q\"", K::TypedInside, {}, "Sale CatXY-", "Sqale CatXY"},
    Step{"Backspace", K::Edit},   // "Sale CatXY"
    Step{"Ctrl-Right", K::Move},  // to "CatXY"
    Step{"\"_\"", K::TypedInside, {}, "Sale CatXY-", "Sale _CatXY"},
    Step{"Down", K::Move},
    Step{"Up", K::Move},
    Step{"Up", K::Move},
    Step{"Up", K::Move},                   // refused on field 1: the tone
    Step{"F1", K::PageChange, kMainMenu},  // nothing saved
    Step{"\"T\"", K::PageChange, kTerms},  // "PAID - CASH", insert mode
    Step{"Space", K::TypedAtEnd},
    Step{"\"N\"", K::TypedAtEnd},
    Step{"\"O\"", K::TypedAtEnd},
    Step{"\"W\"", K::TypedAtEnd},  // "PAID - CASH NOW"
    Step{"Home", K::Move},
    Step{"Ctrl-Right", K::Move},
    Step{"Ctrl-Right", K::Move},  // on "CASH"
    Step{"\"x\"", K::TypedInside, {}, "PAID - CASH NOW----------", "PAID - xCASH NOW---------"},
    Step{"Backspace", K::Edit},
    Step{"End", K::Move},
    Step{"Down", K::Move},
    Step{"Down", K::Move},
    Step{"Down", K::Move},
    Step{"Down", K::Move},
    Step{"Down", K::Move},
    Step{"Down", K::Move},
    Step{"Down", K::Move},
    Step{"Down", K::Move},
    Step{"Down", K::Move},                    // field 10
    Step{"Enter", K::PageChange, kMainMenu},  // upper-cased, padded, saved
    Step{"F10", K::Leave},
};

// The lone Esc where it causes output and nothing else (in a field it moves
// to the next field; at a prompt it would also save the file), for the run
// with the kitty keyboard protocol.
constexpr std::array kZtsetupEscScript{
    Step{"\"R\"", K::PageChange, kCategories},
    Step{"Esc", K::Esc},
    Step{"Esc", K::Esc},
    Step{"Esc", K::Esc},
};

constexpr std::array kPeerMenuScript{
    Step{"Down", K::Move}, Step{"Down", K::Move}, Step{"Down", K::Move},
    Step{"Down", K::Move}, Step{"Down", K::Move}, Step{"Up", K::Move},
    Step{"Up", K::Move},   Step{"Esc", K::Esc},  // leaves the program
};

constexpr std::array kPeerInputScript{
    Step{"\"X\"", K::TypedAtEnd}, Step{"\"Y\"", K::TypedAtEnd}, Step{"Left", K::LeftRight},
    Step{"Right", K::LeftRight},  Step{"Home", K::Move},        Step{"\"q\"", K::TypedInside},
    Step{"Esc", K::Esc},  // leaves the program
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
        {"ztsetup", "ztsetup", {}, term, ReplyMode::Legacy, kMainMenu, kZtsetupScript, true});
  all.push_back({"ztsetup (kitty keys)",
                 "ztsetup",
                 {},
                 "xterm-256color",
                 ReplyMode::Kitty,
                 kMainMenu,
                 kZtsetupEscScript,
                 false});
  for (const char* peer : {"dialog", "whiptail"}) {
    const std::string name(peer);
    for (const char* term : {"xterm-256color", "screen-256color"})
      all.push_back({name + " --menu", name, MenuArgs(), term, ReplyMode::Legacy, kPeerMenuMarker,
                     kPeerMenuScript, false});
    all.push_back({name + " --inputbox", name, InputArgs(), "xterm-256color", ReplyMode::Legacy,
                   kPeerInputMarker, kPeerInputScript, false});
  }
  return all;
}

std::string_view KindName(StepKind kind) {
  switch (kind) {
    case K::Move:
      return "move";
    case K::PageChange:
      return "page";
    case K::TypedAtEnd:
      return "typed at end";
    case K::TypedInside:
      return "typed inside";
    case K::LeftRight:
      return "left/right";
    case K::Edit:
      return "delete";
    case K::Esc:
      return "lone Esc";
    case K::Leave:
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
