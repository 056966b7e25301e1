#include "OstrinEngine/TaskRun/Listing.hpp"

namespace ostrin::engine {

Listing runningAppsLine(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  std::vector<std::string> sample = names;
  if (sample.size() >= 7) sample.resize(6);
  return {"Apps running now", names.empty() ? "(none)" : text, static_cast<std::int64_t>(names.size()),
          std::move(sample), false};
}

}  // namespace ostrin::engine
