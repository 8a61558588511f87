// The part of terminfo's parameter language that cursor motion, erasing and
// repeating use, formatted here rather than by tiparm, which parses a
// capability afresh on every call while a paint weighs thousands of moves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt {

// Formats cap with the parameters first and second when it uses only %i,
// %p1, %p2, %d, %c, %{n}, %+, %- and %%, with at most four values stacked;
// nullopt for anything beyond that (conditionals, as in setaf), which is
// left to tiparm. Every value stays an int: one that would leave it (a
// hostile entry's %{99999999999}, or sums that run past it) makes the whole
// string empty, as for a capability the terminal lacks, since no terminal
// takes such a number for the place or count that was meant.
std::optional<std::string> FormatPlain(std::string_view cap, int first, int second);

}  // namespace zt
