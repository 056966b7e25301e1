#include "OstrinEngine/Research/WordStatistics.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace ostrin::engine::Research {
namespace {

constexpr std::array<std::string_view, 40> statisticsStopWords{
    "what",  "does",  "know",  "about",   "with",  "from",   "that",  "this",     "these",    "those",
    "have",  "will",  "would", "should",  "could", "when",   "where", "which",    "whether",  "their",
    "there", "they",  "were",  "been",    "being", "into",   "over",  "write",    "brief",    "report",
    "profile", "overview", "summary", "make", "give", "page", "wikipedia", "says", "compare", "sources"};

// The first five characters of a word of more than three; none for shorter words.
std::optional<std::string> stemOf(const std::string& word) {
  const CharacterText characters(word);
  if (characters.count() <= 3) return std::nullopt;
  return std::string(characters.prefix(5));
}

std::map<std::string, double> termCounts(std::string_view text) {
  std::map<std::string, double> counts;
  for (const std::string& word : RequestWords::words(text)) {
    if (const auto stem = stemOf(word)) counts[*stem] += 1;
  }
  return counts;
}

std::set<std::string> stemSet(std::string_view text) {
  std::set<std::string> all;
  for (const std::string& word : RequestWords::words(text)) {
    if (const auto stem = stemOf(word)) all.insert(*stem);
  }
  return all;
}

std::string joinedText(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) {
    if (&piece != pieces.begin()) text += ' ';
    text += piece;
  }
  return text;
}

std::vector<std::string> textsOf(const std::vector<Candidate>& candidates) {
  std::vector<std::string> texts;
  for (const Candidate& candidate : candidates) texts.push_back(candidate.text.text);
  return texts;
}

// The first vector that differs and is greater comes first; a value that is
// not a number never wins.
bool rankedBefore(const std::vector<double>& left, const std::vector<double>& right) {
  for (std::size_t at = 0; at < left.size() && at < right.size(); ++at) {
    if (left[at] == right[at] || (std::isnan(left[at]) && std::isnan(right[at]))) continue;
    if (std::isnan(left[at])) return false;
    if (std::isnan(right[at])) return true;
    return left[at] > right[at];
  }
  return false;
}

}  // namespace

std::set<std::string> stems(std::string_view text) {
  std::set<std::string> found;
  for (const std::string& word : RequestWords::words(text)) {
    if (std::find(statisticsStopWords.begin(), statisticsStopWords.end(), word) != statisticsStopWords.end()) continue;
    if (const auto stem = stemOf(word)) found.insert(*stem);
  }
  return found;
}

double relevance(std::string_view passage, const std::set<std::string>& stems,
                 const std::vector<std::string>& collection) {
  const auto counts = termCounts(passage);
  if (counts.empty()) return 0;
  std::vector<std::set<std::string>> collected;
  for (const std::string& text : collection) collected.push_back(stemSet(text));
  const auto total = static_cast<double>(collection.size());
  double score = 0;
  for (const std::string& stem : stems) {
    const auto found = counts.find(stem);
    if (found == counts.end()) continue;
    const double tf = found->second;
    const auto holding = std::count_if(collected.begin(), collected.end(),
                                       [&](const std::set<std::string>& held) { return held.contains(stem); });
    const double idf = std::log(total / static_cast<double>(std::max<std::ptrdiff_t>(holding, 1)) + 1);
    score += idf * tf * 2.2 / (tf + 1.2);
  }
  return score;
}

double titleCoverage(std::string_view title, const std::vector<std::string>& words) {
  if (words.empty()) return 0;
  const auto titleWords = RequestWords::words(title);
  const auto found = std::count_if(words.begin(), words.end(), [&](const std::string& word) {
    const CharacterText wanted(word);
    return std::any_of(titleWords.begin(), titleWords.end(), [&](const std::string& held) {
      if (held == word) return true;
      const CharacterText has(held);
      return wanted.count() >= 5 && has.count() >= 5 && wanted.prefix(5) == has.prefix(5);
    });
  });
  return static_cast<double>(found) / static_cast<double>(words.size());
}

double fullRelevance(const Candidate& candidate, const std::set<std::string>& stems,
                     const std::vector<Candidate>& candidates) {
  const WebText& text = candidate.text;
  return relevance(joinedText({text.title, text.description, text.text}), stems, textsOf(candidates));
}

std::vector<Candidate> bearing(const std::vector<Candidate>& candidates, const std::set<std::string>& stems,
                               const std::vector<Candidate>& collection) {
  const auto texts = textsOf(collection);
  std::vector<Candidate> kept;
  for (const Candidate& candidate : candidates) {
    if (relevance(joinedText({candidate.text.title, candidate.text.text}), stems, texts) > 0) kept.push_back(candidate);
  }
  return kept;
}

Distinct distinctStems(std::size_t topic, const ResearchReading& reading,
                       const std::vector<std::vector<Candidate>>& found) {
  if (!reading.compares) return {};
  Distinct distinct;
  std::vector<std::string> described;
  for (std::size_t other = 0; other < reading.topics.size(); ++other) {
    if (other == topic) continue;
    distinct.phrases.push_back(reading.topics[other].search);
    if (other >= found.size()) continue;
    const auto searchWords = RequestWords::words(reading.topics[other].search);
    if (searchWords.empty()) continue;
    for (const Candidate& candidate : found[other]) {
      const auto titleWords = RequestWords::words(candidate.text.title);
      if (titleWords.empty()) continue;
      const bool named = std::all_of(searchWords.begin(), searchWords.end(), [&](const std::string& word) {
        return std::find(titleWords.begin(), titleWords.end(), word) != titleWords.end();
      });
      if (!named) continue;
      described.push_back(candidate.text.title + " " + candidate.text.description);
      break;
    }
  }
  std::string all;
  for (const auto& piece : distinct.phrases) all += (all.empty() ? "" : " ") + piece;
  for (const auto& piece : described) all += (all.empty() ? "" : " ") + piece;
  const auto own = stems(topic < reading.topics.size() ? reading.topics[topic].search : std::string());
  for (const std::string& stem : stems(all)) {
    if (!own.contains(stem)) distinct.stems.insert(stem);
  }
  return distinct;
}

std::vector<Candidate> rankCandidates(const std::vector<Candidate>& candidates, std::string_view search,
                                      const std::set<std::string>& distinct, const std::set<std::string>& keyWords) {
  const auto topicWords = RequestWords::words(search);
  const auto texts = textsOf(candidates);
  std::vector<std::string> headings;
  for (const Candidate& candidate : candidates) {
    headings.push_back(joinedText({candidate.text.title, candidate.text.description}));
  }
  std::vector<std::vector<double>> scores;
  for (const Candidate& candidate : candidates) {
    const WebText& text = candidate.text;
    const double keyRelevance = relevance(joinedText({text.title, text.description, text.text}), keyWords, texts);
    const double coverage = titleCoverage(text.title, topicWords);
    if (distinct.empty()) {
      scores.push_back({keyRelevance, coverage});
    } else {
      scores.push_back({coverage, relevance(joinedText({text.title, text.description}), distinct, headings),
                        fullRelevance(candidate, distinct, candidates), keyRelevance});
    }
  }
  std::vector<std::size_t> order(candidates.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t left, std::size_t right) { return rankedBefore(scores[left], scores[right]); });
  std::vector<Candidate> ranked;
  for (const std::size_t at : order) ranked.push_back(candidates[at]);
  return ranked;
}

}  // namespace ostrin::engine::Research
