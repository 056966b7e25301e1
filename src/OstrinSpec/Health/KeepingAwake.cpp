#include "OstrinSpec/Health/KeepingAwake.hpp"

#include "OstrinSpec/Language/WhenWords.hpp"

#include <cmath>

namespace ostrin {

KeepingAwake::~KeepingAwake() = default;

std::string untilText(const AwakeState& hold, const WhenWords& words, Date now) {
  if (hold.download) return "Until " + *hold.download + " finishes downloading";
  if (!hold.until) return "Until you let it sleep";
  const std::string time = words.time(*hold.until);
  if (words.weekday(*hold.until) == words.weekday(now) &&
      std::chrono::abs(*hold.until - now) < std::chrono::hours(24)) {
    return "Until " + time;
  }
  return "Until " + words.weekday(*hold.until) + " " + time;
}

std::optional<std::string> timeLeftText(const AwakeState& hold, Date now) {
  if (!hold.until) return std::nullopt;
  const double seconds = std::chrono::duration<double>(*hold.until - now).count();
  const auto minutes = static_cast<long long>(std::ceil(seconds / 60));
  if (minutes < 2) return "Less than a minute left";
  if (minutes <= 59) return std::to_string(minutes) + " min left";
  const long long hours = minutes / 60;
  const long long rest = minutes % 60;
  if (rest == 0) return std::to_string(hours) + " h left";
  return std::to_string(hours) + " h " + std::to_string(rest) + " min left";
}

}  // namespace ostrin
