#include "OstrinDesign/Style/Motion.hpp"

#include <algorithm>

namespace ostrin {
namespace {

bool isTravelBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmedTravelWords(std::string_view text) {
  while (!text.empty() && isTravelBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTravelBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

Spring Motion::animation(Spring spring, bool reduceMotion) {
  return reduceMotion ? reduced : spring;
}

Spring Motion::resolved(Spring asked, Spring layoutMotion, bool reduceMotion) {
  if (asked == layout) asked = layoutMotion;
  return animation(asked, reduceMotion);
}

double Motion::stagger(int index) {
  return std::clamp(index, 0, 8) * staggerStep;
}

std::string RequestTravel::key(std::string_view words) {
  std::string_view rest = words;
  while (!rest.empty()) {
    const auto end = rest.find_first_of("\n\r");
    const std::string_view line = trimmedTravelWords(rest.substr(0, end));
    if (!line.empty()) return "words:" + std::string(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return "words:" + std::string(trimmedTravelWords(words));
}

std::string RequestTravel::fileKey(std::string_view path) {
  return "file:" + std::string(path);
}

bool RequestTravel::travels(std::string_view id, std::optional<bool> pageTravels) {
  return pageTravels.value_or(true) && !(id.size() > 0 && id.back() == ':');
}

bool isMadeWhenShown(std::optional<int> pageMaking, std::optional<int> step) {
  if (!pageMaking) return true;
  return step && *pageMaking >= *step;
}

}  // namespace ostrin
