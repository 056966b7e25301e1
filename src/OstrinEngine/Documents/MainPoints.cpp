#include "OstrinEngine/Documents/MainPoints.hpp"

#include <algorithm>
#include <string_view>

namespace ostrin::engine {
namespace {

std::string trimmedPoint(std::string_view text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && (text[start] == ' ' || text[start] == '.')) ++start;
  while (end > start && (text[end - 1] == ' ' || text[end - 1] == '.')) --end;
  return std::string(text.substr(start, end - start));
}

}  // namespace

std::vector<std::string> mainPoints(const std::vector<SummaryPoint>& summarized, std::size_t limit) {
  std::vector<std::string> points;
  for (auto document = summarized.rbegin(); document != summarized.rend() && points.size() < limit; ++document) {
    for (const auto& quote : document->quotes) {
      if (points.size() >= limit) break;
      const std::string point = trimmedPoint(quote);
      if (!point.empty() && std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
    }
  }
  return points;
}

}  // namespace ostrin::engine
