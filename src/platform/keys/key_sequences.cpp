#include "platform/keys/key_sequences.h"

#include <algorithm>
#include <string_view>

#include "platform/keys/pc_keyboard.h"

namespace zt {
namespace {

// terminfo key capabilities with a fixed PC key.
struct CapabilityKey {
  std::string_view name;
  PcKey key;
};

constexpr CapabilityKey kPlainCapabilities[] = {
    {"kcuu1", PcKey::kUp},    {"kcud1", PcKey::kDown},  {"kcub1", PcKey::kLeft},
    {"kcuf1", PcKey::kRight}, {"khome", PcKey::kHome},  {"kend", PcKey::kEnd},
    {"kpp", PcKey::kPgUp},    {"knp", PcKey::kPgDn},    {"kich1", PcKey::kIns},
    {"kdch1", PcKey::kDel},   {"kcbt", PcKey::kBackTab},
    // The corners of the keypad, which the PC marks Home, PgUp, End, PgDn.
    {"ka1", PcKey::kHome},    {"ka3", PcKey::kPgUp},    {"kc1", PcKey::kEnd},
    {"kc3", PcKey::kPgDn},
    // kf13 and up are left out: only the xterm family numbers them as
    // modified F1-F12; on the Linux console and rxvt they are other keys.
    {"kf1", PcKey::kF1},      {"kf2", PcKey::kF2},      {"kf3", PcKey::kF3},
    {"kf4", PcKey::kF4},      {"kf5", PcKey::kF5},      {"kf6", PcKey::kF6},
    {"kf7", PcKey::kF7},      {"kf8", PcKey::kF8},      {"kf9", PcKey::kF9},
    {"kf10", PcKey::kF10},    {"kf11", PcKey::kF11},    {"kf12", PcKey::kF12},
};

// terminfo's shifted keys; the xterm-style extended names add the modifier
// parameter as a digit (kLFT5 is Ctrl-Left).
constexpr CapabilityKey kShiftedStems[] = {
    {"kUP", PcKey::kUp},    {"kDN", PcKey::kDown},  {"kLFT", PcKey::kLeft}, {"kRIT", PcKey::kRight},
    {"kHOM", PcKey::kHome}, {"kEND", PcKey::kEnd},  {"kPRV", PcKey::kPgUp}, {"kNXT", PcKey::kPgDn},
    {"kIC", PcKey::kIns},   {"kDC", PcKey::kDel},
};

// xterm's modifier parameters: 1 + Shift 1, Alt 2, Ctrl 4.
constexpr char kModifierParameters[] = {'2', '3', '4', '5', '6', '7', '8'};

// Keys sent as ESC [ or ESC O and a final letter; with modifiers xterm sends
// ESC [ 1 ; m and the letter. (kitty sends F1, F2 and F4 as ESC [ P, Q, S.)
struct FinalKey {
  char final;
  PcKey key;
};
constexpr FinalKey kFinalKeys[] = {
    {'A', PcKey::kUp},   {'B', PcKey::kDown}, {'C', PcKey::kRight}, {'D', PcKey::kLeft},
    {'H', PcKey::kHome}, {'F', PcKey::kEnd},  {'P', PcKey::kF1},    {'Q', PcKey::kF2},
    {'R', PcKey::kF3},   {'S', PcKey::kF4},
};

// Keys sent as ESC [ n ~, with modifiers ESC [ n ; m ~. 1 and 4 are Home and
// End in the VT220 family (tmux, screen, the Linux console), 7 and 8 in
// rxvt; 11-14 are F1-F4 in rxvt and older xterms, 13 is F3 in kitty.
struct NumberedKey {
  std::string_view number;
  PcKey key;
};
constexpr NumberedKey kNumberedKeys[] = {
    {"1", PcKey::kHome},  {"2", PcKey::kIns},   {"3", PcKey::kDel},   {"4", PcKey::kEnd},
    {"5", PcKey::kPgUp},  {"6", PcKey::kPgDn},  {"7", PcKey::kHome},  {"8", PcKey::kEnd},
    {"11", PcKey::kF1},   {"12", PcKey::kF2},   {"13", PcKey::kF3},   {"14", PcKey::kF4},
    {"15", PcKey::kF5},   {"17", PcKey::kF6},   {"18", PcKey::kF7},   {"19", PcKey::kF8},
    {"20", PcKey::kF9},   {"21", PcKey::kF10},  {"23", PcKey::kF11},  {"24", PcKey::kF12},
};

// Other fixed sequences.
struct FixedSequence {
  std::string_view bytes;
  KeyPair key;
};
constexpr FixedSequence kFixedSequences[] = {
    {"\x1b[Z", {0, scan::kShiftTab}},   // back tab
    {"\x1b[[A", {0, 59}},               // the Linux console's F1-F5
    {"\x1b[[B", {0, 60}},
    {"\x1b[[C", {0, 61}},
    {"\x1b[[D", {0, 62}},
    {"\x1b[[E", {0, 63}},
    // The numeric keypad in application mode (smkx) sends ESC O and a
    // letter for each key; they type what the key is marked with.
    {"\x1bOM", {13, 0}},
    {"\x1bOX", {'=', 0}},
    {"\x1bOj", {'*', 0}},
    {"\x1bOk", {'+', 0}},
    {"\x1bOl", {',', 0}},
    {"\x1bOm", {'-', 0}},
    {"\x1bOn", {'.', 0}},
    {"\x1bOo", {'/', 0}},
    {"\x1bOp", {'0', 0}},
    {"\x1bOq", {'1', 0}},
    {"\x1bOr", {'2', 0}},
    {"\x1bOs", {'3', 0}},
    {"\x1bOt", {'4', 0}},
    {"\x1bOu", {'5', 0}},
    {"\x1bOv", {'6', 0}},
    {"\x1bOw", {'7', 0}},
    {"\x1bOx", {'8', 0}},
    {"\x1bOy", {'9', 0}},
};

class TableBuilder {
 public:
  void Add(std::string bytes, std::optional<KeyPair> key) {
    if (key) entries_.push_back({std::move(bytes), *key});
  }
  void Add(std::string bytes, PcKey key, Modifiers modifiers = {}) {
    Add(std::move(bytes), PcKeyPair(key, modifiers));
  }
  // Each template has one '_' where the modifier parameter goes.
  void AddModified(std::string_view pattern, PcKey key) {
    for (char parameter : kModifierParameters) {
      std::string bytes(pattern);
      bytes[bytes.find('_')] = parameter;
      if (auto modifiers = ModifiersFromParameter(parameter - '0')) Add(bytes, key, *modifiers);
    }
  }
  std::vector<KeySequence> Finish() {
    // A stable sort keeps the first entry of each byte string first.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const KeySequence& a, const KeySequence& b) { return a.bytes < b.bytes; });
    auto same = [](const KeySequence& a, const KeySequence& b) { return a.bytes == b.bytes; };
    entries_.erase(std::unique(entries_.begin(), entries_.end(), same), entries_.end());
    return std::move(entries_);
  }

 private:
  std::vector<KeySequence> entries_;
};

// The modifiers a shifted capability name stands for: none extra for the
// bare stem (Shift), the digit's for kLFT5 and the like.
std::optional<Modifiers> StemModifiers(std::string_view suffix) {
  if (suffix.empty()) return Modifiers{true, false, false};
  if (suffix.size() != 1 || suffix[0] < '2' || suffix[0] > '8') return std::nullopt;
  return ModifiersFromParameter(suffix[0] - '0');
}

// The keypad's Enter, which types Enter whatever it sends.
constexpr std::string_view kKeypadEnter = "kent";

void AddCapability(TableBuilder& table, std::string_view name, const std::string& bytes) {
  // Single bytes (kbs is DEL or BS, the Linux console's kspd is Ctrl-Z) stay
  // the control keys they are.
  if (bytes.size() < 2 || bytes[0] != '\x1b') return;
  if (name == kKeypadEnter) return table.Add(bytes, KeyPair{13, 0});
  for (const CapabilityKey& cap : kPlainCapabilities)
    if (cap.name == name) return table.Add(bytes, cap.key);
  for (const CapabilityKey& stem : kShiftedStems) {
    if (!name.starts_with(stem.name)) continue;
    if (auto modifiers = StemModifiers(name.substr(stem.name.size())))
      return table.Add(bytes, stem.key, *modifiers);
  }
}

void AddCommonForms(TableBuilder& table) {
  const std::string csi = "\x1b[", ss3 = "\x1bO";
  for (const FinalKey& entry : kFinalKeys) {
    table.Add(csi + entry.final, entry.key);
    table.Add(ss3 + entry.final, entry.key);
    table.AddModified(csi + "1;_" + entry.final, entry.key);
  }
  for (const NumberedKey& entry : kNumberedKeys) {
    table.Add(csi + std::string(entry.number) + "~", entry.key);
    table.AddModified(csi + std::string(entry.number) + ";_~", entry.key);
  }
  for (const FixedSequence& entry : kFixedSequences) table.Add(std::string(entry.bytes), entry.key);
}

constexpr CapabilityKey kArrowCapabilities[] = {
    {"kcuu1", PcKey::kUp}, {"kcud1", PcKey::kDown}, {"kcub1", PcKey::kLeft}, {"kcuf1", PcKey::kRight}};

// ESC O and the letter for ESC [ and the letter, and the other way round.
void AddCtrlArrowsOfOtherMode(TableBuilder& table, const TermCaps& caps) {
  for (const auto& [name, bytes] : caps.keys) {
    for (const CapabilityKey& arrow : kArrowCapabilities) {
      if (arrow.name != name || bytes.size() != 3 || bytes[0] != '\x1b' || (bytes[1] != 'O' && bytes[1] != '['))
        continue;
      std::string other = bytes;
      other[1] = bytes[1] == 'O' ? '[' : 'O';
      table.Add(std::move(other), arrow.key, Modifiers{false, false, true});
    }
  }
}

}  // namespace

std::vector<KeySequence> KeySequences(const TermCaps& caps, bool ctrlArrowsOtherMode) {
  TableBuilder table;
  if (ctrlArrowsOtherMode) AddCtrlArrowsOfOtherMode(table, caps);
  for (const auto& [name, bytes] : caps.keys) AddCapability(table, name, bytes);
  AddCommonForms(table);
  return table.Finish();
}

const std::vector<std::string>& KeyCapabilityNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all{std::string(kKeypadEnter)};
    for (const CapabilityKey& cap : kPlainCapabilities) all.emplace_back(cap.name);
    for (const CapabilityKey& stem : kShiftedStems) {
      all.emplace_back(stem.name);
      for (char parameter : kModifierParameters) all.push_back(std::string(stem.name) + parameter);
    }
    return all;
  }();
  return names;
}

}  // namespace zt
