#pragma once
// The time form of the network ledger: UTC text to whole milliseconds, such
// as "2026-12-17T11:05:36.500Z", and the cut of an instant to the millisecond
// so that what is held in memory equals what a later reading of the file gives.

#include "OstrinSpec/Coding/Date.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::egress {

// The instant rounded to the nearest millisecond, halves away from zero.
Date cutToMilliseconds(Date instant);

// "yyyy-MM-ddTHH:mm:ss.SSSZ" of the instant cut to the millisecond; an
// instant before 1970 is written as the second before it plus a positive
// remainder of milliseconds.
std::string ledgerTimeText(Date instant);

// None unless the text has exactly that shape: three digits of milliseconds
// and a final Z.
std::optional<Date> dateFromLedgerTime(std::string_view text);

}  // namespace ostrin::egress
