#include "OstrinTools/Finding/Spotlight.hpp"

namespace ostrin::tools::Spotlight {

std::optional<Hits> gather(const std::string&, const std::string&, std::int64_t, double) {
  return std::nullopt;
}

bool isIndexed(const std::string& folder) {
  const auto hits = gather("kMDItemContentType == *", folder, 1, 1.0);
  return hits && !hits->paths.empty();
}

std::string escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '\\' || c == '"' || c == '*') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace ostrin::tools::Spotlight
