#include "OstrinAgentUI/Conversation/GettingReady.hpp"

#include "OstrinSpec/Settings/SettingsStore.hpp"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>

namespace ostrin {

namespace {

// Stored as one text, the whole seconds since 1970; anything else is no date.
std::optional<Date> storedDate(const SettingsStore& settings) {
  const auto texts = settings.strings(GettingReady::key);
  if (!texts || texts->size() != 1 || texts->front().empty()) return std::nullopt;
  const auto& text = texts->front();
  std::int64_t seconds = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  if (error != std::errc() || stop != end) return std::nullopt;
  return Date(std::chrono::seconds(seconds));
}

}  // namespace

Date GettingReady::gettingReadySince(Date now, SettingsStore& settings) {
  if (const auto since = storedDate(settings); since && *since <= now && now - *since < std::chrono::hours(48)) {
    return *since;
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  settings.setStrings({std::to_string(seconds)}, key);
  return Date(std::chrono::seconds(seconds));
}

void GettingReady::forgetGettingReadySince(SettingsStore& settings) {
  // The store has no removal; an empty list stands for nothing stored.
  if (const auto texts = settings.strings(key); texts && !texts->empty()) settings.setStrings({}, key);
}

}  // namespace ostrin
