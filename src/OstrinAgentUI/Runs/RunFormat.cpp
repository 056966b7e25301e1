#include "OstrinAgentUI/Runs/RunFormat.hpp"

#include <array>
#include <cmath>
#include <cstdio>

namespace ostrin::runformat {

std::string integer(std::int64_t value) {
  const bool negative = value < 0;
  // Unsigned, so that the smallest integer has a magnitude too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return negative ? "-" + text : text;
}

std::string count(std::int64_t value, const std::string& singular, const std::string& plural) {
  return integer(value) + " " + (value == 1 ? singular : plural);
}

std::string decimal(double value, int digits) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*f", digits, value);
  return buffer.data();
}

std::string size(std::uint64_t bytes) {
  if (bytes == 0) return "Zero KB";
  if (bytes == 1) return "1 byte";
  if (bytes < 1000) return integer(static_cast<std::int64_t>(bytes)) + " bytes";
  static constexpr std::array<const char*, 5> units{"KB", "MB", "GB", "TB", "PB"};
  double value = static_cast<double>(bytes) / 1000.0;
  std::size_t unit = 0;
  while (value >= 999.5 && unit + 1 < units.size()) {
    value /= 1000.0;
    ++unit;
  }
  // Kilobytes are whole; larger units keep one fraction digit, dropped when zero.
  if (unit == 0) return integer(static_cast<std::int64_t>(std::llround(value))) + " " + units[unit];
  std::string text = decimal(value, 1);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text + " " + units[unit];
}

std::string joined(const std::vector<std::optional<std::string>>& parts) {
  std::string text;
  for (const auto& part : parts) {
    if (!part || part->empty()) continue;
    if (!text.empty()) text += " · ";
    text += *part;
  }
  return text;
}

}  // namespace ostrin::runformat
