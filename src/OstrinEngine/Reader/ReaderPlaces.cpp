#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/WholeNumber.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <cstdint>
#include <span>

namespace ostrin::engine {
namespace {

bool isAmong(std::string_view word, std::span<const std::string_view> list) {
  for (const auto entry : list) {
    if (entry == word) return true;
  }
  return false;
}

constexpr std::string_view destinationPrepositions[]{"into", "to", "onto", "in", "inside", "on"};
// These name where files already are as readily as where they go.
constexpr std::string_view locationPrepositions[]{"in", "on", "inside"};
constexpr std::string_view skippedBeforeDestination[]{
    "my", "the", "a", "an", "one", "new", "single", "separate", "own", "their", "its", "this", "that", "same", "brand"};
constexpr std::string_view newFolderMarkers[]{"a", "an", "one", "new", "single", "separate", "own", "brand"};
constexpr std::string_view pointerWords[]{"it", "there", "them"};
constexpr std::string_view folderNouns[]{"folder", "folders"};
constexpr std::string_view folderNounsOrPlace[]{"folder", "folders", "place"};
constexpr std::string_view namingWords[]{"called", "named", "titled"};
constexpr std::string_view nameBreakers[]{"in", "on", "into", "to", "and", "of", "for", "with", "inside"};
constexpr std::string_view notNameStartAfterFolder[]{"in", "on",  "inside", "within", "under",
                                                     "at", "and", "then",   "but",    "except"};
constexpr std::string_view parentPrepositions[]{"in", "on", "inside", "within", "under", "at"};
constexpr std::string_view nameStopWords[]{"and", "then", "except", "but", "with", "so", "which", "that", "for"};
constexpr std::string_view namePlacePrepositions[]{"in", "on", "inside", "within", "under", "at", "into", "to", "from"};
constexpr std::string_view leftOutOfPlaceNames[]{"my", "the", "your", "our", "folder"};
constexpr std::string_view ownerWords[]{"my", "the"};
constexpr std::string_view pointingDeterminers[]{"that", "the", "this"};

// The index of the first word from `index` on that is neither "my" nor "the".
std::size_t pastOwnerWords(std::size_t index, const std::vector<Word>& words) {
  while (index < words.size() && isAmong(words[index].lower, ownerWords)) ++index;
  return index;
}

std::vector<std::string> singularWords(const std::vector<std::string>& words) {
  std::vector<std::string> singular;
  singular.reserve(words.size());
  for (const auto& word : words) singular.push_back(singularWord(word));
  return singular;
}

std::vector<std::string> spaceSeparated(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t space = std::min(text.find(' ', start), text.size());
    if (space > start) parts.emplace_back(text.substr(start, space - start));
    start = space + 1;
  }
  return parts;
}

// Roots first, then the folders known by name, each in stored order.
template <class Visit>
void forEachPlace(const Reader& reader, Visit visit) {
  for (const auto& place : reader.roots) visit(place);
  for (const auto& place : reader.folders) visit(place);
}

}  // namespace

std::optional<Reader::Place> Reader::placeNamed(const std::vector<Word>& words) const {
  std::vector<std::string> kept;
  for (const auto& word : words) {
    if (!isAmong(word.lower, leftOutOfPlaceNames)) kept.push_back(word.lower);
  }
  if (kept.empty()) return std::nullopt;
  const auto keptSingular = singularWords(kept);
  std::optional<Place> found;
  forEachPlace(*this, [&](const Place& place) {
    if (found) return;
    if (matchingWords(place.name) == keptSingular || spaceSeparated(lowercased(place.name)) == kept) found = place;
  });
  return found;
}

std::optional<Reader::PlaceFound> Reader::placeAt(std::size_t index, const std::vector<Word>& words) const {
  std::optional<PlaceFound> best;
  forEachPlace(*this, [&](const Place& place) {
    const auto runs = letterWords(lowercased(place.name));
    const std::size_t count = runs.size();
    if (count == 0 || index > words.size() || words.size() - index < count) return;
    std::vector<std::string> lower;
    for (std::size_t offset = 0; offset < count; ++offset) lower.push_back(words[index + offset].lower);
    if (lower != runs && singularWords(lower) != singularWords(runs)) return;
    if (!best || count > best->wordCount || (count == best->wordCount && place.isRoot)) best = PlaceFound{place, count};
  });
  return best;
}

bool Reader::namesPlace(const std::vector<Word>& words) const {
  const auto& fillers = ReaderWords::stopWords();
  std::vector<Word> rest;
  for (const auto& word : words) {
    if (!fillers.contains(word.lower) && word.lower != "folder") rest.push_back(word);
  }
  return !rest.empty() && placeNamed(rest).has_value();
}

Reader::FolderName Reader::newFolderName(std::size_t index, const std::vector<Word>& words) const {
  std::vector<std::string_view> taken;
  for (std::size_t at = index; at < words.size(); ++at) {
    const auto& word = words[at];
    if (isAmong(word.lower, nameStopWords)) break;
    if (isAmong(word.lower, namePlacePrepositions)) {
      // "Receipts in Documents" names the folder Receipts inside Documents.
      const std::size_t next = pastOwnerWords(at + 1, words);
      if (next >= words.size() || placeAt(next, words)) break;
    }
    taken.push_back(word.text);
    if (word.endsPiece) break;
  }
  FolderName result;
  result.wordCount = taken.size();
  if (!taken.empty()) {
    std::string name;
    for (const auto text : taken) {
      if (!name.empty()) name += ' ';
      name += text;
    }
    result.name = std::move(name);
  }
  return result;
}

std::optional<Destination> Reader::destinationAfter(std::size_t start, const std::vector<Word>& words,
                                                    std::string_view preposition, bool locationAllowed) const {
  const std::size_t end = words.size();
  const bool namesLocation = isAmong(preposition, locationPrepositions);
  if (start >= end) return std::nullopt;

  bool isNew = false;
  std::size_t at = start;
  for (; at < end && isAmong(words[at].lower, skippedBeforeDestination); ++at) {
    if (isAmong(words[at].lower, newFolderMarkers)) isNew = true;
  }
  if (at >= end) return std::nullopt;
  if (!isNew && isAmong(words[at].lower, pointerWords)) return Destination{Destination::Previous{}};

  std::optional<Place> parent;
  std::optional<std::string> name;
  std::size_t nounAt = at;
  bool nounFound = false;

  if (const auto found = placeAt(at, words)) {
    const std::size_t after = at + found->wordCount;
    const bool folderNounAfter = after < end && isAmong(words[after].lower, folderNouns);
    if (isNew && folderNounAfter && found->place.isRoot) {
      // "into a new Documents folder called Taxes" makes Taxes inside Documents.
      parent = found->place;
      nounAt = after;
      nounFound = true;
    } else if (!(isNew && folderNounAfter)) {
      if (namesLocation && !locationAllowed) return std::nullopt;
      return Destination{Destination::Folder{found->place.path}};
    }
    // Otherwise "into a new Travel folder" names a folder to make, even where
    // a folder of that name is known.
  }

  if (!nounFound && !isAmong(words[at].lower, folderNounsOrPlace)) {
    std::size_t noun = at + 1;
    while (noun < end && !isAmong(words[noun].lower, folderNouns)) ++noun;
    if (noun < end) {
      bool broken = false;
      for (std::size_t index = at; index < noun; ++index) {
        if (isAmong(words[index].lower, nameBreakers) && !ReaderWords::startsCapitalised(words[index].text)) {
          broken = true;
        }
      }
      if (!broken) {
        std::string joined;
        for (std::size_t index = at; index < noun; ++index) {
          if (!joined.empty()) joined += ' ';
          joined += words[index].text;
        }
        name = std::move(joined);
        nounAt = noun;
      }
    }
  }
  if (!isAmong(words[nounAt].lower, folderNounsOrPlace)) return std::nullopt;

  std::size_t reading = nounAt + 1;
  const auto readName = [&] {
    if (reading >= end) return;
    const auto& next = words[reading];
    if (isAmong(next.lower, namingWords)) {
      const auto read = newFolderName(reading + 1, words);
      if (read.name) name = read.name;
      reading += 1 + read.wordCount;
    } else if ((ReaderWords::startsCapitalised(next.text) || wholeNumber(next.lower)) &&
               !isAmong(next.lower, notNameStartAfterFolder)) {
      const auto read = newFolderName(reading, words);
      if (read.name) name = read.name;
      reading += read.wordCount;
    }
  };
  if (isNew) {
    readName();
  } else {
    const bool namingFollows = reading < end && isAmong(words[reading].lower, namingWords);
    if (nounAt > 0 && isAmong(words[nounAt - 1].lower, pointingDeterminers) && !namingFollows) {
      return Destination{Destination::Previous{}};
    }
    if (namesLocation && !locationAllowed && !name) return std::nullopt;
    readName();
  }

  if (!parent && reading < end && isAmong(words[reading].lower, parentPrepositions)) {
    const std::size_t placeStart = pastOwnerWords(reading + 1, words);
    if (const auto found = placeAt(placeStart, words)) {
      parent = found->place;
      reading = placeStart + found->wordCount;
    }
  }
  if (!name && reading < end && isAmong(words[reading].lower, namingWords)) {
    name = newFolderName(reading + 1, words).name;
  }

  if (name && !isNew) {
    const auto lowerName = lowercased(*name);
    for (const auto& folder : folders) {
      if (lowercased(folder.name) != lowerName) continue;
      if (parent &&
          ScopePlaces::parentOf(ScopePlaces::normalized(folder.path)) != ScopePlaces::normalized(parent->path)) {
        continue;
      }
      return Destination{Destination::Folder{folder.path}};
    }
  }
  return Destination{Destination::NewFolder{name, parent ? std::optional(parent->path) : std::nullopt}};
}

std::optional<Reader::DestinationFound> Reader::destinationIn(const std::vector<Word>& words, std::size_t from,
                                                              bool locationAllowed) const {
  for (std::size_t index = from; index < words.size(); ++index) {
    const auto& word = words[index];
    if (!isAmong(word.lower, destinationPrepositions)) continue;
    if (auto destination = destinationAfter(index + 1, words, word.lower, locationAllowed)) {
      return DestinationFound{std::move(*destination), index};
    }
  }
  return std::nullopt;
}

}  // namespace ostrin::engine
