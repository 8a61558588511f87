#include "platform/windows/windows_console.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/windows/console_control.h"

namespace zt {
namespace {

constexpr DWORD kEventsPerRead = 256;
// A character of a paste is a key pressed and let go, with Shift's own
// events around it at most.
constexpr std::size_t kMostEventsPerBatch = 4 * kLongestConsolePaste;

ConsoleEvent EventOf(const INPUT_RECORD& record) {
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return {ConsoleEvent::Kind::kResize};
  if (record.EventType != KEY_EVENT) return {ConsoleEvent::Kind::kOther};
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  return {ConsoleEvent::Kind::kKey,
          ConsoleKeyEvent{key.bKeyDown != FALSE, key.wVirtualKeyCode, static_cast<char16_t>(key.uChar.UnicodeChar),
                          key.dwControlKeyState, key.wRepeatCount}};
}

// VT output as the renderer needs it: no wrap at the end of a line, so that
// the last column never scrolls, and BEL rung.
constexpr DWORD kVtOutputMode = ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
constexpr DWORD kCellOutputMode = ENABLE_PROCESSED_OUTPUT;

// Whether the buffer really acts on VT sequences: a console may accept the
// mode and still keep the sequences as text in its cells (Wine's does, and
// its terminal then sees them cut up by its line ends). A cursor position
// sent as a sequence must move the cursor there. Tried on the buffer before
// it is shown.
bool TakesVt(HANDLE buffer) {
  if (!SetConsoleMode(buffer, kVtOutputMode) || !SetConsoleCursorPosition(buffer, COORD{0, 0})) return false;
  constexpr std::u16string_view kToRow2Column3 = u"\x1b[2;3H";
  DWORD written = 0;
  if (!WriteConsoleW(buffer, reinterpret_cast<const wchar_t*>(kToRow2Column3.data()),
                     static_cast<DWORD>(kToRow2Column3.size()), &written, nullptr))
    return false;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return false;
  if (info.dwCursorPosition.X == 2 && info.dwCursorPosition.Y == 1) return true;
  // Such a console shows its cells on a terminal as they are: the sequence
  // kept as text would reach that terminal when the buffer is shown, and
  // move its cursor behind the console's back.
  FillConsoleOutputCharacterW(buffer, L' ', static_cast<DWORD>(kToRow2Column3.size()), COORD{0, 0}, &written);
  return false;
}

}  // namespace

DWORD SessionInputMode(DWORD original) {
  return ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS | (original & ENABLE_QUICK_EDIT_MODE);
}

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output, ConsoleDrawingWay way)
    : input_(input), output_(output), way_(way) {}

WindowsConsole::~WindowsConsole() {
  HandBackConsole();
  RemoveControlHandler();
}

// The hand-back is armed as soon as there is anything to give back, and
// again once the drawing knows what it will leave on the buffer.
bool WindowsConsole::Start() {
  if (!ReadConsoleState(input_, output_, original_)) return false;
  buffer_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer_ == INVALID_HANDLE_VALUE) return false;
  ArmConsoleHandBack(original_, buffer_);
  if (!InstallControlHandler()) return false;
  if (!SetConsoleMode(input_, SessionInputMode(original_.inputMode))) return false;
  const bool vt = way_ == ConsoleDrawingWay::kVtWhereItTurnsOn && TakesVt(buffer_);
  if (!vt && !SetConsoleMode(buffer_, kCellOutputMode)) return false;
  if (!SetConsoleActiveScreenBuffer(buffer_)) return false;
  drawing_.emplace(buffer_, vt);
  const std::string leave = drawing_->LeaveText();
  ArmConsoleHandBack(original_, buffer_, std::u16string(leave.begin(), leave.end()));
  FitBufferToWindow(true);
  return true;
}

// The buffer is made the window's size, with the window at its origin, so
// that the cells and the VT sequences address the same places and nothing
// scrolls. A console that refuses keeps its size; the drawing then uses
// the window's. repaint: even at the same size the window may have lost
// cells (a resize there and back raises one event); else only a new size
// repaints.
void WindowsConsole::FitBufferToWindow(bool repaint) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return;
  const SMALL_RECT window = info.srWindow;
  const SHORT columns = static_cast<SHORT>(window.Right - window.Left + 1);
  const SHORT rows = static_cast<SHORT>(window.Bottom - window.Top + 1);
  if (window.Left != 0 || window.Top != 0) {
    const SMALL_RECT origin{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    SetConsoleWindowInfo(buffer_, TRUE, &origin);
  }
  if (info.dwSize.X != columns || info.dwSize.Y != rows) SetConsoleScreenBufferSize(buffer_, COORD{columns, rows});
  if (!repaint && rows == rows_ && columns == columns_) return;
  rows_ = rows;
  columns_ = columns;
  drawing_->SetSize(rows, columns);
}

// The classic console raises no event when its window shrinks inside a
// taller buffer: the window's size is looked at before every paint.
bool WindowsConsole::Present() {
  FitBufferToWindow(false);
  bool sent = drawing_->Draw(screen_);
  sent = drawing_->Ring(std::exchange(bells_, 0)) && sent;
  return sent;
}

// Input typed ahead is handled before anything is painted. While the
// window is too small for the page, a key or a paste is refused with the
// bell, and only F10 gets through, ending the program at once, as on a
// terminal.
UserInput WindowsConsole::NextInput() {
  for (;;) {
    EndIfAsked();
    if (inputs_.empty()) {
      if (!EventsWaiting() && !Present()) ConsoleGone();
      // Whatever came while the page went out was typed ahead.
      const bool empty = !EventsWaiting();
      if (empty) WaitForEvents();
      ReadEvents(empty);
      continue;
    }
    ConsoleInput input = std::move(inputs_.front());
    inputs_.pop_front();
    switch (input.kind) {
      case ConsoleInput::Kind::kResize: FitBufferToWindow(true); continue;
      case ConsoleInput::Kind::kRefused: Bell(); continue;
      case ConsoleInput::Kind::kKey: case ConsoleInput::Kind::kPaste: break;
    }
    const bool paste = input.kind == ConsoleInput::Kind::kPaste;
    UserInput user = paste ? UserInput{{}, std::move(input.paste)} : UserInput{input.key};
    if (drawing_->ShowsPage(screen_)) return user;
    if (!paste && input.key == KeyPair{0, scan::kF10}) {
      (void)drawing_->Ring(std::exchange(bells_, 0));
      throw ConsoleSessionEnd{0};
    }
    ++bells_;
  }
}

bool WindowsConsole::EventsWaiting() {
  DWORD count = 0;
  if (!GetNumberOfConsoleInputEvents(input_, &count)) ConsoleGone();
  return count > 0;
}

// Waits for input or a control event; a wait that fails means the console
// has gone.
void WindowsConsole::WaitForEvents() {
  const std::array<HANDLE, 2> handles{input_, ControlEndEvent()};
  const DWORD woke = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
  if (woke == WAIT_FAILED) ConsoleGone();
  EndIfAsked();
}

// Everything the queue holds is one batch, so that a paste longer than one
// read stays one paste.
void WindowsConsole::ReadEvents(bool queueWasEmpty) {
  std::array<INPUT_RECORD, kEventsPerRead> records;
  std::vector<ConsoleEvent> events;
  do {
    DWORD count = 0;
    if (!ReadConsoleInputW(input_, records.data(), kEventsPerRead, &count)) ConsoleGone();
    for (DWORD i = 0; i < count; ++i) events.push_back(EventOf(records[i]));
  } while (events.size() < kMostEventsPerBatch && EventsWaiting());
  for (ConsoleInput& input : batches_.Inputs(events, queueWasEmpty)) inputs_.push_back(std::move(input));
}

void WindowsConsole::EndIfAsked() {
  if (const ConsoleEnd end = TakeControlEnd(); end != ConsoleEnd::kNone) throw ConsoleSessionEnd{EndStatus(end)};
}

void WindowsConsole::ConsoleGone() {
  EndIfAsked();  // a closed window is told as such
  throw ConsoleSessionEnd{kConsoleGoneStatus};
}

// The bell goes out at once only when no input waits behind it.
void WindowsConsole::Bell() {
  ++bells_;
  if (inputs_.empty() && !EventsWaiting()) (void)Present();
}

void WindowsConsole::Sound(int /*hz*/, int /*ticks*/) { Bell(); }

}  // namespace zt
