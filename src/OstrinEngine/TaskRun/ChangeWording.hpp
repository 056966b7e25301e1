#pragma once
// Small wordings of a list of changes that approvals, final messages and
// early stops share: a line of their summaries, the count of one kind, "N
// items" in the person's locale, and the folder they all go to.

#include "OstrinSpec/Tools/Change.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ostrin {
struct Locale;
}

namespace ostrin::engine {

// The first three summaries joined by ". ", then ", and N more" past three,
// and a full stop; empty for no change.
std::string changesSentence(const std::vector<Change>& changes);

std::int64_t changeCount(Change::Kind kind, const std::vector<Change>& changes);

// A whole number with the locale's grouping separators ("1,234").
std::string wholeNumberText(std::int64_t number, const Locale& locale);

// "1 item", else the number in the locale followed by " items".
std::string itemCountText(std::int64_t number, const Locale& locale);

// " to your Desktop" or " to " and the folder's name when every change lies
// in one folder other than "/"; empty otherwise.
std::string destinationPhrase(const std::vector<Change>& changes);

}  // namespace ostrin::engine
