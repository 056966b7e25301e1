#include "OstrinEngine/Research/ResearchRouting.hpp"

#include "OstrinEngine/Driver/RequestReaders.hpp"
#include "OstrinEngine/Driver/Routing.hpp"
#include "OstrinEngine/Driver/RoutingRun.hpp"
#include "OstrinEngine/Kernel/Parts.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <array>

namespace ostrin::engine {
namespace {

constexpr std::array<std::string_view, 13> documentNouns{"plan",     "note",  "summary", "update",   "doc",
                                                         "document", "detail", "info",   "stuff",    "timeline",
                                                         "roadmap",  "strategy", "recap"};

std::string lastComponent(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  return trimmed.substr(trimmed.rfind('/') + 1);
}

}  // namespace

bool topicNamesOwnFile(std::string_view topic, const std::vector<std::string>& names) {
  static const TextPattern leading("(?i)^(?:the|our|my)\\s+");
  const std::vector<std::string> words = fileNameWords(leading.replacingFirst(topic, ""), false);
  if (words.size() < 2 || words.size() > 3) return false;
  if (std::find(documentNouns.begin(), documentNouns.end(), words.back()) == documentNouns.end()) return false;
  if (characterCount(words.front()) <= 3) return false;
  return std::find(names.begin(), names.end(), words.front()) != names.end();
}

std::optional<ResearchReading> researchReading(RoutingRun& run) {
  if (!run.namedFiles().empty() || run.hasAttachment()) return std::nullopt;
  std::vector<ResearchReader::Place> places;
  for (const std::string& root : run.parts().scope.roots) places.push_back({lastComponent(root), root});
  const RequestReaders& readers = run.readers();
  auto reading = ResearchReader::read(RequestWords::firstLine(run.typed()), places,
                                      [&](std::string_view text) { return readers.sourcesNeeded(text); });
  if (!reading || reading->topics.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const std::string& name : routingFolderContext(run)) {
    const std::vector<std::string> words = fileNameWords(name, false);
    names.push_back(words.empty() ? "" : words.front());
  }
  const bool allNameFiles = std::all_of(reading->topics.begin(), reading->topics.end(), [&](const auto& topic) {
    return topicNamesOwnFile(topic.words, names);
  });
  if (allNameFiles) return std::nullopt;
  return reading;
}

std::vector<WebSource> researchSources(const std::optional<ResearchReading>& reading) {
  if (reading && reading->named == WebSource::facts) return {WebSource::facts};
  if (reading && reading->named == WebSource::openWeb) return {WebSource::openWeb, WebSource::facts};
  return {WebSource::facts, WebSource::openWeb};
}

}  // namespace ostrin::engine
