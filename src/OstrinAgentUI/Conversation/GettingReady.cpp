#include "OstrinAgentUI/Conversation/GettingReady.hpp"

#include <charconv>
#include <chrono>
#include <cstdint>

namespace ostrin {

SettingsValues::~SettingsValues() = default;

namespace {

// Stored as whole seconds since 1970.
std::optional<Date> storedDate(const std::string& text) {
  std::int64_t seconds = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return Date(std::chrono::seconds(seconds));
}

}  // namespace

Date GettingReady::gettingReadySince(Date now, SettingsValues& settings) {
  if (const auto text = settings.value(key)) {
    if (const auto since = storedDate(*text); since && *since <= now && now - *since < std::chrono::hours(48)) {
      return *since;
    }
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  settings.setValue(key, std::to_string(seconds));
  return Date(std::chrono::seconds(seconds));
}

void GettingReady::forgetGettingReadySince(SettingsValues& settings) {
  if (settings.value(key)) settings.removeValue(key);
}

}  // namespace ostrin
