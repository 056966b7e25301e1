#include "OstrinSpec/Runs/EarlierResult.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

#include <ranges>

namespace ostrin {

std::vector<std::pair<Records, EarlierResult>> EarlierResult::recordsOfKind(std::string_view kind,
                                                                            const std::vector<EarlierResult>& earlier) {
  std::vector<std::pair<Records, EarlierResult>> found;
  for (const auto& result : earlier) {
    for (const auto& batch : result.records) {
      if (batch.kind == kind) found.emplace_back(batch, result);
    }
  }
  return found;
}

std::optional<EarlierResult> EarlierResult::latest(std::int64_t step, const std::vector<EarlierResult>& earlier) {
  for (const auto& result : std::views::reverse(earlier)) {
    if (result.step == step) return result;
  }
  return std::nullopt;
}

}  // namespace ostrin

std::size_t std::hash<ostrin::EarlierResult>::operator()(const ostrin::EarlierResult& value) const noexcept {
  return ostrin::hashFields(value.step, value.producer, value.provenance, value.records);
}
