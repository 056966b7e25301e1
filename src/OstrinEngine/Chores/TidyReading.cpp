#include "OstrinEngine/Chores/TidyReading.hpp"

#include "OstrinEngine/Driver/Clarifying.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

#include <algorithm>
#include <vector>

namespace ostrin::engine::chores::Tidy {
namespace {

using Words = std::vector<std::string>;

bool tidyReadingHolds(const Words& words, const Words& wanted) {
  return std::any_of(words.begin(), words.end(),
                     [&](const std::string& word) { return std::find(wanted.begin(), wanted.end(), word) != wanted.end(); });
}

// The words that name kinds of files; of these only the general ones may
// stand in a tidy of a whole folder without "by type".
const Words& tidyFileNouns() {
  static const Words nouns{"pdf",          "pdfs",          "photo",    "photos",   "picture",     "pictures",
                           "image",        "images",        "screenshot", "screenshots", "document", "documents",
                           "doc",          "docs",          "file",     "files",    "installer",   "installers",
                           "video",        "videos",        "movie",    "movies",   "song",        "songs",
                           "spreadsheet",  "spreadsheets",  "presentation", "presentations", "note", "notes",
                           "receipt",      "receipts",      "invoice",  "invoices", "cv",          "resume",
                           "lease",        "contract",      "contracts", "report",  "reports",     "zip",
                           "dmg",          "pkg",           "txt"};
  return nouns;
}

}  // namespace

std::optional<std::string> isTidyRequest(std::string_view request, const Scope& scope) {
  static const TextPattern standing(R"(^(?:every|each|whenever|on\s+\w+days|at\s+\d|when(?:ever)?\s+(?:a|an|new))\b)");
  static const TextPattern tidyVerb(
      R"(\b(?:organi[sz]e|organi[sz]ing|tidy|tidying|clean\s+up|cleanup|declutter|sort(?:\s+out)?|arrange|neaten|straighten(?:\s+up)?|fix|group)\b|\bclean\s+(?:it|this|that|them|things|everything|stuff|the\s+place)\s+up\b|^(?:please\s+)?file\s+(?:my|the|all|last|this|these|those|everything)\b)");
  static const TextPattern byKindPattern(
      R"(\b(?:by|according to|based on) (?:their |the |its |file |what )?(?:type|kind|format|extension)s?\b|\bwhere (?:they|things|it all|everything|stuff) (?:belongs?|should go|goes)\b|\bwhat (?:kind|type) of files? (?:they|it) (?:are|is)\b)");
  static const TextPattern intoFoldersPattern(
      R"(\b(?:into|in) (?:(?:some|separate|different|proper|neat|tidy|sub|their own|its own) ?)?(?:sub)?folders\b(?! (?:for each|per|by|called|named)\b))");
  static const Words commandWords{"delet*", "remov*", "trash*", "empty",      "wipe*", "eras*",
                                  "get rid", "throw away", "send", "email"};
  static const Words mayBeNamed{"file", "files", "document", "documents", "downloads"};
  static const Words screenWords{"wallpaper", "background", "icon", "icons", "resolution", "screen", "display"};

  const std::string text = RequestWords::firstLine(request);
  const std::string low = lowercased(text);
  const Words words = RequestWords::words(low);
  if (standing.find(low)) return std::nullopt;
  if (tidyReadingHolds(words, {"every", "daily", "weekly"})) return std::nullopt;
  if (isRecurringRequest(request)) return std::nullopt;
  if (!tidyVerb.find(low)) return std::nullopt;
  if (RequestWords::hasCommandWord(request, commandWords)) return std::nullopt;
  const bool byKind = byKindPattern.find(low).has_value();
  bool intoFolders = false;
  const auto kindNoun = std::find_if(words.begin(), words.end(), [](const std::string& word) {
    const Words& nouns = tidyFileNouns();
    return std::find(nouns.begin(), nouns.end(), word) != nouns.end() &&
           std::find(mayBeNamed.begin(), mayBeNamed.end(), word) == mayBeNamed.end();
  });
  if (kindNoun != words.end()) {
    if (!byKind) return std::nullopt;
  } else {
    intoFolders = intoFoldersPattern.find(low).has_value();
  }
  if (tidyReadingHolds(words, screenWords)) return std::nullopt;

  std::optional<std::string> named;
  int namedCount = 0;
  for (const auto& root : scope.roots) {
    const std::string name = ScopePlaces::lastComponentOf(root);
    if (RequestWords::matches(Words{lowercased(name)}, words).empty()) continue;
    ++namedCount;
    if (!named) named = root;
  }
  if (namedCount != 1) return std::nullopt;

  Words destinations{"to documents", "to downloads", "to desktop", "folder called", "folder named"};
  if (!byKind && !intoFolders) destinations.emplace_back("into");
  if (RequestWords::hasWord(low, destinations)) return std::nullopt;
  if (tidyReadingHolds(words, {"called", "named", "mkdir", "titled"})) return std::nullopt;
  if (low.find("new folder") != std::string::npos) return std::nullopt;
  if (tidyReadingHolds(words, {"folder", "folders"}) && tidyReadingHolds(words, {"make", "create", "add"})) {
    return std::nullopt;
  }
  return ScopePlaces::standardized(*named);
}

std::optional<engine::Tidy::TrailingTidy> tidyTail(std::string_view request, const Scope& scope) {
  static const TextPattern tail(
      R"(^(.+?)(?:\s*,\s*|\s+)(?:and\s+)?(?:then|after that|afterwards|after|also)\s*,?\s+(?:please\s+)?(?:tidy|clean|organi[sz]e|sort|declutter)(?:\s+(?:up|out))?\s+(?:my\s+|the\s+)?(desktop|documents|downloads)(?:\s+folder)?(?:\s+(?:too|as well|please))?[.!?]*$)",
      TextPattern::Case::insensitive);
  const std::string line = RequestWords::firstLine(request);
  const auto match = tail.matchWhole(line);
  if (!match) return std::nullopt;
  std::string_view head = match->text(line, 1);
  const auto isTrimmed = [](char c) { return c == ' ' || c == '\t' || c == ','; };
  while (!head.empty() && isTrimmed(head.front())) head.remove_prefix(1);
  while (!head.empty() && isTrimmed(head.back())) head.remove_suffix(1);
  if (RequestWords::words(head).size() < 3) return std::nullopt;
  if (isTidyRequest(head, scope)) return std::nullopt;
  const std::string folderWord = lowercased(match->text(line, 2));
  for (const auto& root : scope.roots) {
    if (lowercased(ScopePlaces::lastComponentOf(root)) == folderWord) {
      return engine::Tidy::TrailingTidy{std::string(head), ScopePlaces::standardized(root)};
    }
  }
  return std::nullopt;
}

}  // namespace ostrin::engine::chores::Tidy
