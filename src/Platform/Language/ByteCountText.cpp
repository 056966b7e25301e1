#include "Platform/Language/ByteCountText.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ostrin::platform {
namespace {

std::string grouped(std::string digits) {
  for (auto at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// A count in the largest unit it reaches, with no decimals for bytes and KB,
// one for MB and two from GB on, rounded half to even, trailing zeros dropped.
std::string byteCount(std::uint64_t bytes, double base) {
  static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  if (static_cast<double>(bytes) < base) return grouped(std::to_string(bytes)) + (bytes == 1 ? " byte" : " bytes");
  double value = static_cast<double>(bytes) / base;
  std::size_t unit = 0;
  while (value >= base && unit + 1 < std::size(units)) {
    value /= base;
    ++unit;
  }
  const int decimals = unit == 0 ? 0 : unit == 1 ? 1 : 2;
  const double scale = std::pow(10.0, decimals);
  const auto scaled = static_cast<unsigned long long>(std::nearbyint(value * scale));
  const auto scaleWhole = static_cast<unsigned long long>(scale);
  std::string text = grouped(std::to_string(scaled / scaleWhole));
  std::string fraction = std::to_string(scaled % scaleWhole);
  fraction.insert(0, static_cast<std::size_t>(decimals) - std::min<std::size_t>(fraction.size(), static_cast<std::size_t>(decimals)), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (decimals > 0 && !fraction.empty()) text += "." + fraction;
  return text + " " + units[unit];
}

}  // namespace

std::string memoryByteCount(std::uint64_t bytes) {
  if (bytes == 0) return "Zero KB";
  return byteCount(bytes, 1024);
}

std::string fileByteCount(std::uint64_t bytes) {
  return byteCount(bytes, 1000);
}

}  // namespace ostrin::platform
