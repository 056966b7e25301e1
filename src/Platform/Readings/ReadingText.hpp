#pragma once
// Where the machine's readings come from, and small helpers for the kernel's
// text files under /proc and /sys: lines, fields split at blanks, and numbers
// that must be whole and fit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// The kernel's two folders: "/proc" and "/sys" on a live system, a saved
// sample's folders in tests.
struct ReadingRoots {
  std::string proc = "/proc";
  std::string sys = "/sys";
};

std::vector<std::string_view> textLines(std::string_view text);
// The pieces between runs of spaces and tabs.
std::vector<std::string_view> textFields(std::string_view line);
std::string_view trimText(std::string_view text);
// Decimal digits only, fitting 64 bits.
std::optional<std::uint64_t> unsignedNumber(std::string_view text);
std::optional<std::int64_t> signedNumber(std::string_view text);
// A decimal such as "12.34"; none for anything else.
std::optional<double> decimalNumber(std::string_view text);
// The "KEY=value" lines of a uevent-style file, in order.
std::vector<std::pair<std::string, std::string>> keyValueLines(std::string_view text);

}  // namespace ostrin::platform
