#include "platform/tty/terminal_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/keys/key_sequences.h"
#include "platform/tty/hand_back.h"
#include "platform/locale_encoding.h"
#include "platform/tty/signals.h"
#include "platform/tty/terminal_console.h"

namespace zt {
namespace {

constexpr int kFailed = 1;
constexpr int kTerminalGone = 129;  // as after SIGHUP

int Fail(const std::string& message) {
  std::fprintf(stderr, "ztsetup: %s\n", message.c_str());
  return kFailed;
}

// What is wrong with the terminal, or nothing.
std::string TerminalProblem(const char* term) {
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal; run ztsetup in a terminal window";
  if (!isatty(STDOUT_FILENO))
    return "standard output is not a terminal; run ztsetup without redirecting its output";
  // Checked before the caller makes a std::string of TERM, which a null pointer would not allow.
  if (term == nullptr || *term == '\0')
    return "TERM is not set; set it to the type of your terminal, such as TERM=xterm-256color";
  return {};
}

std::string CapsMessage(const std::string& term, const CapsProblem& problem) {
  const std::string setTerm = "; set TERM to the type of your terminal, such as TERM=xterm-256color";
  switch (problem.kind) {
    case CapsProblem::Kind::kUnreadable:
      return "cannot read the terminal database for TERM=" + term + ": " + std::strerror(problem.error);
    case CapsProblem::Kind::kNoCursorAddressing:
      return "the terminal database says that TERM=" + term + " cannot place the cursor" + setTerm;
    case CapsProblem::Kind::kNoEntry:
      break;
  }
  return "the terminal database has no entry for TERM=" + term + setTerm;
}

struct Outcome {
  int status = 0;
  int signal = 0;
  std::string message;
};

Outcome Run(void (*program)(), TerminalConsole& console) {
  try {
    program();
    console.Present();  // the program's last screen, left on terminals without an alternate screen
    return {};
  } catch (const SessionEnd& end) {
    if (end.quit) return {};
    if (end.signal != 0) return {kFailed, end.signal, {}};
    return {kTerminalGone, 0, "the terminal has gone away"};
  } catch (const std::exception& error) {
    // What was drawn before the failure (the main menu above a file that
    // stops the load) reaches the terminal before the message does.
    console.Present();
    return {kFailed, 0, error.what()};
  } catch (...) {
    return {kFailed, 0, "stopped by an unexpected error"};
  }
}

// Answers still on their way would land at the shell's prompt. A signal
// meanwhile ends the program as it would have before; a terminal gone
// leaves nothing to drop.
void DropLateAnswers(TerminalConsole& console, Outcome& outcome) {
  try {
    console.DropDueAnswers();
  } catch (const SessionEnd& end) {
    outcome.signal = end.signal;
  }
}

}  // namespace

int RunOnTerminal(void (*program)()) {
  const char* term = std::getenv("TERM");
  if (std::string problem = TerminalProblem(term); !problem.empty()) return Fail(problem);
  CapsProblem problem;
  auto caps = LoadTermCaps(term, problem, KeyCapabilityNames());
  if (!caps) return Fail(CapsMessage(term, problem));

  Terminal terminal(STDIN_FILENO, STDOUT_FILENO);
  InstallSignalHandlers();
  Outcome outcome;
  {
    TerminalConsole console(terminal, std::move(*caps), LocaleEncoding());
    if (!console.Start()) return Fail(std::string("cannot set up the terminal: ") + std::strerror(errno));
    InstallConsole(&console);
    outcome = Run(program, console);
    if (outcome.signal == 0 && outcome.status != kTerminalGone) DropLateAnswers(console, outcome);
    InstallConsole(nullptr);
    HandBack();
  }
  if (outcome.signal != 0) EndBySignal(outcome.signal);
  if (!outcome.message.empty()) Fail(outcome.message);
  return outcome.status;
}

}  // namespace zt
