#include "OstrinSpec/Tools/ToolSpec.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <utility>

namespace ostrin {
namespace {

std::string titleFromPhrase(std::string_view phrase) {
  std::string_view title = trimmingSpacesAndLineBreaks(phrase);
  if (const auto stop = title.find(". "); stop != std::string_view::npos) title = title.substr(0, stop);
  if (title.ends_with('.')) title.remove_suffix(1);
  return std::string(title);
}

}  // namespace

ToolSpec::ToolSpec(std::string name, std::string domain, std::string phrase, std::optional<std::string> title,
                   std::vector<ToolParameter> parameters, std::set<Effect> effects, RiskTier tier, Provenance output,
                   bool takesOnlyNamedItems, std::vector<std::string> cues, std::vector<std::string> subjects,
                   std::vector<std::string> exclusions, std::optional<WebSource> source)
    : name(std::move(name)),
      domain(std::move(domain)),
      phrase(std::move(phrase)),
      title(title ? std::move(*title) : titleFromPhrase(this->phrase)),
      parameters(std::move(parameters)),
      effects(std::move(effects)),
      tier(tier),
      output(output),
      takesOnlyNamedItems(takesOnlyNamedItems),
      cues(std::move(cues)),
      subjects(std::move(subjects)),
      exclusions(std::move(exclusions)),
      source(source) {}

bool ToolSpec::isCued(std::string_view request) const {
  if (cues.empty()) return true;
  const std::vector<std::string> words = RequestWords::words(request);
  const bool cued = tier == RiskTier::read ? !RequestWords::matches(cues, words).empty()
                                           : RequestWords::hasCommandWord(request, cues);
  if (!cued) return false;
  const auto subjectRanges = RequestWords::matches(subjects, words);
  if (!subjects.empty() && subjectRanges.empty()) return false;
  std::set<std::size_t> inSubject;
  for (const auto& [start, end] : subjectRanges) {
    for (std::size_t at = start; at < end; ++at) inSubject.insert(at);
  }
  for (const auto& [start, end] : RequestWords::matches(exclusions, words)) {
    for (std::size_t at = start; at < end; ++at) {
      if (!inSubject.contains(at)) return false;
    }
  }
  return true;
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ToolSpec>::operator()(const ostrin::ToolSpec& value) const noexcept {
  std::size_t effects = 0;
  for (const auto effect : value.effects) ostrin::hashCombine(effects, ostrin::hashOf(effect));
  return ostrin::hashFields(value.name, value.domain, value.phrase, value.title, value.parameters, effects, value.tier,
                            value.output, value.takesOnlyNamedItems, value.cues, value.subjects, value.exclusions,
                            value.source);
}
