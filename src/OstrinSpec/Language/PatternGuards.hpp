#pragma once
// Cheap checks of a text before a costly pattern is run on it. Compiling a
// pattern that ignores case over large character classes ("[\w ]" and the
// like) costs about a millisecond, most of a short request's start; a reader
// that first asks whether the text holds the words the pattern cannot match
// without leaves the pattern uncompiled for every request that lacks them.

#include <string_view>

namespace ostrin::PatternGuards {

// False only when no letter case of `word` (ASCII) can be in the text. A text
// with anything beyond ASCII may always hold it, since Unicode case folding
// takes some other characters to ASCII letters (the Kelvin sign to "k", the
// long s to "s"), as a pattern ignoring case does.
bool mayHoldIgnoringCase(std::string_view text, std::string_view word);

}  // namespace ostrin::PatternGuards
