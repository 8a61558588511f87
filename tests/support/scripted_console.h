// The console of the unit tests: keys come from a script, sounds are
// recorded, and the model can be looked at between two keys.
//
//   ScriptedConsole console;          // installs itself, uninstalls at the end
//   console.Type("\"12\" Left");
//   console.Check([](const TextScreen& s) { EXPECT_EQ(s.CursorColumn(), 61); });
//   console.Type("Enter");
//
// A script that runs out throws ScriptExhausted from the key read, so a
// program that waits for more keys than the test gave fails instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/console.h"

namespace zt::test {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

struct SoundEvent {
  enum Kind { kTone, kBell } kind;
  int hz = 0;
  int ticks = 0;
  bool operator==(const SoundEvent&) const = default;
};

class ScriptedConsole : public Console {
 public:
  explicit ScriptedConsole(std::string_view keys = "");
  ~ScriptedConsole() override;
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  // Appends keys by name (see key_names.h).
  ScriptedConsole& Type(std::string_view keys);
  ScriptedConsole& Press(KeyPair key);
  // A paste of text, as a terminal with bracketed paste delivers it.
  ScriptedConsole& Paste(std::u32string_view text);
  // Runs when every key before it has been read, before the next one is.
  ScriptedConsole& Check(std::function<void(const TextScreen&)> check);

  TextScreen& Screen() override { return screen_; }
  UserInput NextInput() override;
  void Sound(int hz, int ticks) override;
  void Bell() override;

  const std::vector<SoundEvent>& Sounds() const { return sounds_; }
  int Tones() const;  // ErrorTone and every other Sound
  int Bells() const;
  void ClearSounds() { sounds_.clear(); }
  std::size_t KeysLeft() const;

 private:
  using Step = std::variant<KeyPair, std::u32string, std::function<void(const TextScreen&)>>;
  void RunChecks();

  TextScreen screen_;
  std::deque<Step> steps_;
  std::vector<SoundEvent> sounds_;
};

// The console sounded ErrorTone tones times and nothing else: no other
// tone, no bell.
void ExpectOnlyErrorTones(const ScriptedConsole& console, int tones);

}  // namespace zt::test
