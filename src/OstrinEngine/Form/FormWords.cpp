#include "OstrinEngine/Form/FileForm.hpp"

#include "OstrinEngine/Chores/TidyMonths.hpp"
#include "OstrinEngine/Driver/Continuing.hpp"
#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinEngine/Driver/RequestKinds.hpp"
#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderWords.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <algorithm>
#include <array>
#include <chrono>

namespace ostrin::engine::FileForm {
namespace {

using WordList = std::set<std::string, std::less<>>;

const WordList& extensionWords() {
  static const WordList words{"jpg",  "jpeg", "png",  "heic", "heif", "gif",  "webp", "tiff",    "tif",  "bmp",  "svg",
                              "psd",  "dng",  "mp4",  "mov",  "m4v",  "avi",  "mkv",  "webm",    "mp3",  "m4a",  "wav",
                              "aiff", "flac", "aac",  "docx", "xlsx", "pptx", "epub", "json",    "xml",  "html", "rtf",
                              "ics",  "vcf",  "srt",  "iso",  "rar",  "apk",  "ipa",  "aab",     "exe",  "msi",  "torrent",
                              "blend", "fbx", "stl",  "glb",  "usdz", "7z",   "tgz"};
  return words;
}

const WordList& furtherKindWords() {
  static const WordList words{"dmg", "pkg", "zip", "txt", "csv", "pdf"};
  return words;
}

bool isPlaceWord(std::string_view word) {
  static const WordList words{"in", "into", "to", "from", "on", "onto", "inside", "within", "under", "out"};
  return words.contains(word);
}

bool isExtensionOrFurtherKind(std::string_view word) {
  return extensionWords().contains(word) || furtherKindWords().contains(word);
}

const WordList& whichOrSizeWords() {
  static const WordList words{"newest", "latest", "oldest", "earliest", "biggest", "largest",   "smallest",
                              "heaviest", "tiniest", "first", "second", "third",  "fourth",    "fifth",
                              "1st",    "2nd",    "3rd",    "big",      "large",  "huge",      "small",
                              "tiny",   "mb",     "gb",     "kb",       "megabytes", "gigabytes"};
  return words;
}

const WordList& countWords() {
  static const WordList words{"a",     "an",   "one",   "single", "two",    "both",   "three", "four",  "five", "six",
                              "seven", "eight", "nine", "ten",    "eleven", "twelve", "couple", "few", "pair"};
  return words;
}

const WordList& qualifierStopWords() {
  static const WordList words{
      "my",        "the",      "all",        "those",     "these",      "any",      "both",      "some",
      "your",      "our",      "his",        "her",       "their",      "of",       "every",     "each",
      "a",         "an",       "this",       "that",      "other",      "remaining", "extra",    "loose",
      "new",       "old",      "older",      "recent",    "latest",     "newest",   "today",     "yesterday",
      "week",      "month",    "year",       "s",         "last",       "few",      "several",   "many",
      "more",      "desktop",  "documents",  "downloads", "folder",     "files",    "file",      "excel",
      "word",      "powerpoint", "keynote",  "blender",   "photoshop",  "disk",     "image",     "video",
      "audio",     "music",    "text",       "screen",    "android",    "ios",      "mac",       "adobe",
      "microsoft", "google",   "voice",      "raw",       "font",       "installer", "archive",  "compressed",
      "downloaded", "saved",   "and",        "or",        "to",         "into",     "in",        "on",
      "from",      "please",   "copy",       "move",      "put",        "delete",   "remove",    "trash",
      "find",      "get",      "grab",       "take",      "stick",      "pop",      "gather",    "collect",
      "back",      "up",       "duplicate",  "rename",    "bin",        "same",     "single",    "one",
      "two",       "three",    "four",       "five",      "ten",        "office",   "pages",     "numbers",
      "zip",       "apk",      "dmg",        "pdf"};
  return words;
}

const WordList& copyWords() {
  static const WordList words{"copy", "copies", "duplicate", "duplicates"};
  return words;
}
const WordList& deleteWords() {
  static const WordList words{"delete", "remove", "trash", "erase", "bin"};
  return words;
}
const WordList& moveWords() {
  static const WordList words{"move",  "put",   "organize", "organise", "gather", "collect", "sort",
                              "file",  "place", "transfer", "shift",    "group",  "drop",    "stick",
                              "want",  "pop",   "shove",    "bung",     "stash",  "relocate", "mv"};
  return words;
}
const WordList& placingWords() {
  static const WordList words{"put", "place", "drop", "stick"};
  return words;
}

bool endsWith(std::string_view word, std::string_view ending) { return word.ends_with(ending); }

// ASCII digits, after at most one sign.
bool readsAsWholeNumber(std::string_view word) {
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string withArrowsAsTo(std::string text) {
  for (const std::string_view arrow : {"-->", "->", "\u2192", "=>"}) text = replacingAll(text, arrow, " to ");
  return text;
}

bool anyIn(const std::vector<std::string>& words, const WordList& list) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) { return list.contains(word); });
}

}  // namespace

std::string singular(std::string_view word) {
  const std::size_t length = characterCount(word);
  if (endsWith(word, "ies") && length > 4) return std::string(word.substr(0, word.size() - 3)) + "y";
  if (endsWith(word, "ches") || endsWith(word, "shes") || endsWith(word, "xes") || endsWith(word, "sses")) {
    return std::string(word.substr(0, word.size() - 2));
  }
  if (length >= 3 && endsWith(word, "s") && !endsWith(word, "ss")) return std::string(word.substr(0, word.size() - 1));
  return std::string(word);
}

bool isKindWord(std::string_view word) {
  const std::string lower = lowercased(word);
  if (isFileKindWord(lower)) return true;
  const std::string one = singular(lower);
  return isFileKindWord(one) || isExtensionOrFurtherKind(one);
}

bool placeWordBefore(std::size_t position, const std::vector<std::string>& words) {
  for (std::size_t i = std::min(position, words.size()); i-- > 0;) {
    const std::string& word = words[i];
    if (word == "my" || word == "the" || word == "your" || word == "our" || word == "of") continue;
    return isPlaceWord(word);
  }
  return false;
}

bool usedAsPlace(std::string_view word, const std::vector<std::string>& words, const std::set<std::string>& roots) {
  const std::string lower = lowercased(word);
  if (!roots.contains(lower)) return false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == lower && !placeWordBefore(i, words)) return false;
  }
  return true;
}

std::vector<std::string> kindWordsSaid(const std::vector<std::string>& list, const std::vector<std::string>& words,
                                       const std::set<std::string>& roots) {
  std::vector<std::string> said;
  for (const auto& word : list) {
    if (isKindWord(word) && !usedAsPlace(word, words, roots)) said.push_back(word);
  }
  return said;
}

bool isNamedKind(std::string_view word, const std::vector<std::string>& words, const std::set<std::string>& roots) {
  if (!isFileKindWord(word) && !isExtensionOrFurtherKind(singular(word))) return false;
  return !usedAsPlace(word, words, roots);
}

bool isDestinationWord(std::string_view word, const std::vector<std::string>& words) {
  const std::string lower = lowercased(word);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] != lower) continue;
    for (std::size_t j = i; j-- > 0;) {
      const std::string& before = words[j];
      if (before == "my" || before == "the" || before == "your" || before == "our") continue;
      if (before == "to" || before == "into" || before == "onto" || before == "towards") return true;
      break;
    }
  }
  return false;
}

std::vector<std::string> requestWords(std::string_view text, bool dropNames) {
  std::string line = withArrowsAsTo(RequestWords::firstLine(text));
  if (dropNames) {
    std::vector<std::string> kept;
    for (const auto& piece : text::pieces(line, " ")) {
      const std::string_view bare = text::trimmed(piece, U"?!,;:\"\u201C\u201D()'\u2018\u2019");
      const bool path = bare.find('/') != std::string_view::npos;
      const bool named = bare.find('.') != std::string_view::npos && !bare.starts_with('.') && !bare.ends_with('.');
      if (!path && !named) kept.push_back(piece);
    }
    line = text::joined(kept, " ");
  }
  return RequestWords::words(line);
}

Verb requestVerb(std::string_view request, const std::optional<std::string>& folderName) {
  std::set<std::string> leftOut;
  if (folderName) {
    for (auto& word : RequestWords::words(*folderName)) leftOut.insert(std::move(word));
  }
  std::vector<std::string> words = RequestWords::words(RequestWords::firstLine(request));
  std::erase_if(words, [&](const std::string& word) { return leftOut.contains(word); });
  const std::string line = text::joined(words, " ");
  const auto has = [&](std::string_view phrase) { return line.find(phrase) != std::string::npos; };

  const bool copies = anyIn(words, copyWords()) || has("back up");
  const bool deletes = anyIn(words, deleteWords()) || has("get rid") || has("throw away") || has("clear out") ||
                       (line.starts_with("clear ") && !has(" into "));
  bool moves = anyIn(words, moveWords()) || has(" off ");
  if (!moves && line.starts_with("get ")) moves = !line.starts_with("get rid");
  if (deletes) {
    moves = moves || request.find("->") != std::string_view::npos ||
            request.find("\u2192") != std::string_view::npos ||
            text::contains(line, R"(\b(?:into|onto)\b|\bto (?:the |my |a |an )?(?:desktop|documents|downloads|folder|new)\b)");
  }
  if (copies && moves) {
    moves = !anyIn(words, placingWords()) || std::find(words.begin(), words.end(), "move") != words.end();
  }
  if (moves) return copies || deletes ? Verb::mixed : Verb::move;
  if (copies) return deletes ? Verb::mixed : Verb::copy;
  return deletes ? Verb::delete_ : Verb::none;
}

Qualifiers readQualifiers(std::string_view request, const std::vector<std::string>& held, const Reader& reader,
                          const std::set<std::string>& roots) {
  std::vector<Word> words;
  for (const auto& chunk : text::pieces(withArrowsAsTo(RequestWords::firstLine(request)), " ")) {
    for (auto& word : ReaderWords::tokens(chunk)) {
      if (!word.isFileName) words.push_back(std::move(word));
    }
  }
  for (const auto& phrase : held) {
    const auto phraseWords = RequestWords::words(phrase);
    if (phraseWords.empty() || phraseWords.size() > words.size()) continue;
    for (std::size_t start = words.size() - phraseWords.size() + 1; start-- > 0;) {
      const bool here = std::equal(phraseWords.begin(), phraseWords.end(), words.begin() + static_cast<std::ptrdiff_t>(start),
                                   [](const std::string& a, const Word& b) { return a == lowercased(b.text); });
      if (!here) continue;
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(start),
                  words.begin() + static_cast<std::ptrdiff_t>(start + phraseWords.size()));
      break;
    }
  }
  std::vector<std::string> lower;
  for (const auto& word : words) lower.push_back(lowercased(word.text));

  Qualifiers qualifiers;
  for (const auto& word : lower) {
    if (whichOrSizeWords().contains(word)) {
      qualifiers.unheld = "it says which of them or how big (\u201C" + word + "\u201D)";
      return qualifiers;
    }
  }
  if (const auto last = std::find(lower.begin(), lower.end(), "last"); last != lower.end() && last + 1 != lower.end()) {
    const std::string& next = *(last + 1);
    if (readsAsWholeNumber(next) || countWords().contains(next)) {
      qualifiers.unheld = "it says which of them (\u201Clast " + next + "\u201D)";
      return qualifiers;
    }
  }

  std::vector<bool> used(words.size(), false);
  const std::vector<std::string> readerLower = ReaderWords::lowerForms(words);
  for (std::size_t k = 0; k < words.size() && !qualifiers.date; ++k) {
    if (const auto phrase = ReaderWords::timeWords(words, readerLower, k, reader)) {
      qualifiers.date = phrase->first;
      for (std::size_t i = k; i < std::min(words.size(), k + phrase->second); ++i) used[i] = true;
    }
  }
  if (!qualifiers.date) {
    const auto older = std::find_if(lower.begin(), lower.end(),
                                    [](const std::string& word) { return word == "older" || word == "earlier"; });
    if (older != lower.end() && (older + 1 == lower.end() || *(older + 1) != "than")) {
      static const WordList installerWords{"installer", "installers", "dmg", "dmgs", "pkg", "pkgs"};
      const auto days = anyIn(lower, installerWords) ? std::chrono::days(7) : std::chrono::days(30);
      const auto at = static_cast<std::size_t>(older - lower.begin());
      qualifiers.date = FileSelection::DateLimit{std::nullopt, reader.now - days, FileSelection::DateField::touched,
                                                 words[at].text};
      used[at] = true;
    }
  }

  for (std::size_t k = 0; k < lower.size(); ++k) {
    if (used[k] || !isKindWord(lower[k]) || usedAsPlace(lower[k], lower, roots)) continue;
    std::vector<std::string> collected;
    for (std::size_t i = k; i-- > 0 && collected.size() < 2;) {
      const std::string& word = lower[i];
      if (used[i] || qualifierStopWords().contains(word) || isKindWord(word) || readsAsWholeNumber(word) ||
          roots.contains(word)) {
        break;
      }
      collected.insert(collected.begin(), word);
    }
    if (!collected.empty()) qualifiers.names.push_back(text::joined(collected, " "));
  }
  return qualifiers;
}

bool kindMatches(std::string_view kind, std::string_view path) {
  const std::string lower = lowercased(kind);
  const std::string one = singular(lower);
  for (const std::string& word : {lower, one}) {
    if (!isFileKindWord(word)) continue;
    const auto named = Continuing::kindNamed({word});
    return named && Continuing::fileMatchesKind(*named, path);
  }
  const std::string extension = lowercased(platform::filenameExtension(ScopePlaces::lastComponentOf(path)));
  return !extension.empty() && (extension == lower || extension == one);
}

bool dateMatches(std::string_view path, const FileSelection::DateLimit& limit, const Calendar& calendar) {
  const auto facts = platform::itemFacts(std::string(path));
  std::vector<Date> candidates;
  const auto add = [&](const std::optional<Date>& date) {
    if (date) candidates.push_back(*date);
  };
  const std::string whole(path);
  const auto captured =
      chores::TidyMonths::isScreenshot(whole) ? chores::TidyMonths::screenshotDate(whole, calendar) : std::nullopt;
  if (captured) {
    candidates.push_back(*captured);
  } else if (facts) {
    switch (limit.field) {
      case FileSelection::DateField::arrived:
      case FileSelection::DateField::touched:
        add(facts->added);
        add(facts->changed);
        break;
      case FileSelection::DateField::changed:
        add(facts->changed);
        break;
      case FileSelection::DateField::opened:
        add(facts->opened);
        break;
    }
  }
  if (candidates.empty()) return false;
  const auto within = [&](Date date) {
    return (!limit.since || date >= *limit.since) && (!limit.before || date < *limit.before);
  };
  if (limit.before && !limit.since) return std::all_of(candidates.begin(), candidates.end(), within);
  return std::any_of(candidates.begin(), candidates.end(), within);
}

}  // namespace ostrin::engine::FileForm
