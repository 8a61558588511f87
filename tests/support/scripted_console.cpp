/*
 * Plays a queue of steps to the program under test in place of a keyboard and records the sounds
 * it makes. Keys, pastes and checks share one queue, so a check sees the screen exactly as it
 * stands between the inputs around it. NextInput drives everything: it first runs the checks at
 * the front, then hands out one key or paste.
 */
#include "support/scripted_console.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/key_names.h"

namespace zt::test {

ScriptedConsole::ScriptedConsole(std::string_view keys) {
  SetInsertToggle(false);
  Type(keys);
  InstallConsole(this);
}

ScriptedConsole::~ScriptedConsole() {
  InstallConsole(nullptr);
  // A check that never ran would make its test pass without looking.
  for (const Step& step : steps_)
    if (std::holds_alternative<std::function<void(const TextScreen&)>>(step))
      ADD_FAILURE() << "a Check() in the key script never ran: the program stopped reading keys before it";
}

ScriptedConsole& ScriptedConsole::Type(std::string_view keys) {
  for (KeyPair key : ParseKeys(keys)) steps_.emplace_back(key);
  return *this;
}

ScriptedConsole& ScriptedConsole::Press(KeyPair key) {
  steps_.emplace_back(key);
  return *this;
}

ScriptedConsole& ScriptedConsole::Paste(std::u32string_view text) {
  steps_.emplace_back(std::u32string(text));
  return *this;
}

ScriptedConsole& ScriptedConsole::Check(std::function<void(const TextScreen&)> check) {
  steps_.emplace_back(std::move(check));
  return *this;
}

void ScriptedConsole::RunChecks() {
  while (!steps_.empty() && std::holds_alternative<std::function<void(const TextScreen&)>>(steps_.front())) {
    // The check is moved out and popped before it is called, so it may append steps itself, and
    // one that throws is not taken by the destructor for a check that never ran.
    auto check = std::get<std::function<void(const TextScreen&)>>(std::move(steps_.front()));
    steps_.pop_front();
    check(screen_);
  }
}

UserInput ScriptedConsole::NextInput() {
  RunChecks();
  // Checks at the very end of the script have run by now, on the read that finds no input left.
  if (steps_.empty()) throw ScriptExhausted();
  Step step = std::move(steps_.front());
  steps_.pop_front();
  // A paste arrives whole, as one input with an empty key pair, not as a key for each character.
  if (auto* paste = std::get_if<std::u32string>(&step)) return UserInput{{}, std::move(*paste)};
  return UserInput{std::get<KeyPair>(step)};
}

void ScriptedConsole::Sound(int hz, int ticks) { sounds_.push_back({SoundEvent::kTone, hz, ticks}); }
void ScriptedConsole::Bell() { sounds_.push_back({SoundEvent::kBell, 0, 0}); }

int ScriptedConsole::Tones() const {
  return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(),
                                        [](const SoundEvent& s) { return s.kind == SoundEvent::kTone; }));
}

// There are just two kinds of sound, so whatever is not a tone is a bell: 3 sounds with 2 tones
// give 1.
int ScriptedConsole::Bells() const { return static_cast<int>(sounds_.size()) - Tones(); }

// Pastes and checks still waiting are not counted.
std::size_t ScriptedConsole::KeysLeft() const {
  return static_cast<std::size_t>(std::count_if(steps_.begin(), steps_.end(),
                                                [](const Step& s) { return std::holds_alternative<KeyPair>(s); }));
}

void ExpectOnlyErrorTones(const ScriptedConsole& console, int tones) {
  EXPECT_EQ(console.Tones(), tones);
  // The count alone would let a bell through: with two right tones and a bell, Tones() is 2, and
  // only this comparison fails.
  for (const SoundEvent& sound : console.Sounds()) EXPECT_EQ(sound, (SoundEvent{SoundEvent::kTone, 100, 1}));
}

}  // namespace zt::test
