#pragma once
// The few number and list forms the run's words are built from: counts with
// their noun, byte totals, fixed decimals and lines of several parts. Written
// for English with grouped digits, as every text of the run display is.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::runformat {

// The whole number with its digits grouped by three ("1,234").
std::string integer(std::int64_t value);
// The count, a space, and the singular noun for exactly 1, else the plural.
std::string count(std::int64_t value, const std::string& singular, const std::string& plural);
// A byte total as a file size: decimal units, "Zero KB", "1 byte", "2.1 GB".
std::string size(std::uint64_t bytes);
// The number with exactly that many fraction digits.
std::string decimal(double value, int digits);
// The present, non-empty parts in order, with " · " between them.
std::string joined(const std::vector<std::optional<std::string>>& parts);

}  // namespace ostrin::runformat
