#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderTrimming.hpp"
#include "OstrinEngine/Reader/WholeNumber.hpp"

#include "OstrinSpec/Language/NameWords.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace ostrin::engine {
namespace {

using ReaderWords::isOneOf;

bool isStopWord(std::string_view lower) {
  return ReaderWords::stopWords().contains(lower);
}

bool hasLetterOrDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c >= 0x80; });
}

// Runs of letters and digits, lower-cased.
std::vector<std::string> alphanumericRuns(std::string_view text) {
  std::vector<std::string> runs;
  std::string run;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c >= 0x80) {
      run += static_cast<char>(std::tolower(c));
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

// The first match of the phrase at or after the start, as its start index.
std::optional<std::size_t> firstMatch(const ReaderWords::Phrase& phrase, const std::vector<Word>& words) {
  for (std::size_t at = 0; at + phrase.size() <= words.size(); ++at) {
    if (ReaderWords::matchesAt(phrase, words, static_cast<std::ptrdiff_t>(at))) return at;
  }
  return std::nullopt;
}

}  // namespace

namespace ReaderTrimming {

std::vector<Word> dropLeadingFillers(const std::vector<Word>& run) {
  const auto first = std::find_if(run.begin(), run.end(), [](const Word& word) {
    return !isStopWord(word.lower) && !ReaderWords::numberWords().contains(word.lower);
  });
  return {first, run.end()};
}

void dropThereHere(std::vector<Word>& words) {
  std::erase_if(words, [](const Word& word) { return isOneOf(word.lower, {"there", "here"}); });
}

bool isCopiesWord(const Word& word) {
  return isOneOf(word.lower, {"copies", "copy", "duplicates"});
}

bool isSummaryWord(const std::vector<Word>& words, std::size_t index) {
  return index < words.size() &&
         isOneOf(words[index].lower, {"summary", "summaries", "overview", "recap", "digest", "gist"});
}

bool isAsNoteWord(const std::vector<Word>& words, std::size_t index) {
  if (index >= words.size() || !isOneOf(words[index].lower, {"into", "as", "in"})) return false;
  for (std::size_t next = index + 1; next < words.size() && next <= index + 3; ++next) {
    if (ReaderWords::writtenThings().contains(words[next].lower)) return true;
  }
  return false;
}

std::string typedText(const std::vector<Word>& words, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t index = from; index < to && index < words.size(); ++index) {
    if (!text.empty()) text += ' ';
    text += words[index].text;
  }
  return text;
}

std::string typedText(const std::vector<Word>& words) {
  return typedText(words, 0, words.size());
}

}  // namespace ReaderTrimming

std::optional<Reader::Object> Reader::readObject(const std::optional<Destination>& destination, std::size_t start,
                                                 const std::vector<Word>& words) const {
  ReaderWords::WordSet stops = ReaderWords::stopWords();
  for (const auto& [number, value] : ReaderWords::numberWords()) stops.insert(number);
  for (auto added : {"folder", "folders", "place", "called", "named", "titled", "same", "brand", "and", "up"})
    stops.insert(added);
  for (auto removed : {"from", "off", "out"}) stops.erase(std::string(removed));
  if (destination && destination->is<Destination::NewFolder>() && destination->as<Destination::NewFolder>().name) {
    // "into a new folder called Taxes" does not name taxes as files.
    for (auto& run : alphanumericRuns(*destination->as<Destination::NewFolder>().name)) stops.insert(run);
  }
  std::size_t at = start;
  while (at < words.size()) {
    if (const auto place = placeAt(at, words)) {
      at += std::max<std::size_t>(place->wordCount, 1);
      continue;
    }
    const auto& lower = words[at].lower;
    if (stops.contains(lower) || wholeNumber(lower) || !hasLetterOrDigit(lower)) {
      ++at;
      continue;
    }
    break;
  }
  if (at >= words.size()) return std::nullopt;
  const std::vector<Word> object(words.begin() + static_cast<std::ptrdiff_t>(at), words.end());
  Object read{readItemWords(object, {}), ReaderTrimming::typedText(object), false};
  read.namesSomething = read.items.isSpecific() ||
                        std::any_of(object.begin(), object.end(), [&](const Word& word) {
                          if (isStopWord(word.lower) || word.lower.size() < 2) return false;
                          return std::any_of(known.begin(), known.end(), [&](const Known& item) {
                            return nameWordMatches(word.lower, item.name, item.isFolder);
                          });
                        });
  return read;
}

bool Reader::namesSomething(const Object& object) {
  if (object.namesSomething) return true;
  return std::any_of(object.items.unknown.begin(), object.items.unknown.end(), [](const std::string& unknown) {
    const auto names = matchingWords(unknown);
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return !ReaderWords::politeWords().contains(name); });
  });
}

std::optional<std::string> Reader::placeAfterPreposition(const std::vector<Word>& words) const {
  for (std::size_t index = 0; index < words.size(); ++index) {
    if (!isOneOf(words[index].lower, {"in", "on", "to", "into", "inside"})) continue;
    std::size_t at = index + 1;
    while (at < words.size() && isOneOf(words[at].lower, {"my", "the"})) ++at;
    if (const auto place = placeAt(at, words)) return place->place.path;
  }
  return std::nullopt;
}

std::vector<Word> Reader::dropActPhrases(const std::vector<Word>& words) {
  std::vector<Word> left = words;
  for (const auto& phrase : ReaderWords::actHints()) {
    if (phrase.words == ReaderWords::Phrase{"a", "copy"}) continue;
    const auto at = firstMatch(phrase.words, left);
    if (!at) continue;
    std::size_t count = phrase.words.size();
    if (phrase.act == ReadTask::Act::move) {
      const auto isIn = [](std::string_view word) { return word == "in" || word == "into"; };
      if (isIn(left[*at].lower)) continue;
      // "together in" keeps its "in", which introduces the destination.
      if (count > 1 && isIn(phrase.words.back())) --count;
    }
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(*at),
               left.begin() + static_cast<std::ptrdiff_t>(*at + count));
  }
  while (!left.empty() && isOneOf(left.back().lower, {"aside", "away", "out", "off", "gone", "please"})) left.pop_back();
  for (std::size_t of = 1; of + 1 < left.size(); ++of) {
    if (left[of].lower != "of") continue;
    if (!isOneOf(left[of - 1].lower, {"copy", "copies", "duplicate", "duplicates", "backup", "backups"})) continue;
    std::size_t from = of - 1;
    if (from > 0 && isOneOf(left[from - 1].lower, {"a", "an", "the", "some"})) --from;
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(from), left.begin() + static_cast<std::ptrdiff_t>(of + 1));
    break;
  }
  return left;
}

std::vector<Word> Reader::dropSummaryWords(const std::vector<Word>& words) {
  std::vector<Word> left = words;
  std::erase_if(left, [](const Word& word) {
    return isOneOf(word.lower, {"me", "summary", "summaries", "one", "page", "short", "brief", "quick"});
  });
  return left;
}

}  // namespace ostrin::engine
