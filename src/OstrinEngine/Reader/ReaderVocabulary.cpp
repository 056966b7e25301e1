#include "OstrinEngine/Reader/ReaderWords.hpp"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

namespace ostrin::engine {
namespace {

using Act = ReadTask::Act;
using K = FileSelection::Kind;
using Phrase = ReaderWords::Phrase;

// A phrase written with single spaces, cut into its words.
Phrase cut(std::string_view phrase) {
  Phrase words;
  std::size_t start = 0;
  while (start <= phrase.size()) {
    const auto end = std::min(phrase.find(' ', start), phrase.size());
    if (end > start) words.emplace_back(phrase.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::vector<Phrase> phrases(std::initializer_list<std::string_view> written) {
  std::vector<Phrase> out;
  out.reserve(written.size());
  for (auto phrase : written) out.push_back(cut(phrase));
  return out;
}

// Longer phrases first, so that none is hidden by a shorter one it begins
// with; rows of one length keep their written order.
template <class Row>
void longestFirst(std::vector<Row>& rows) {
  std::ranges::stable_sort(rows, std::greater{}, [](const Row& row) { return row.words.size(); });
}

void longestFirst(std::vector<Phrase>& rows) {
  std::ranges::stable_sort(rows, std::greater{}, [](const Phrase& row) { return row.size(); });
}

struct WrittenAct {
  std::string_view phrase;
  Act act;
};

std::vector<ReaderWords::ActPhrase> actPhrases(std::initializer_list<WrittenAct> written) {
  std::vector<ReaderWords::ActPhrase> out;
  out.reserve(written.size());
  for (const auto& row : written) out.push_back({cut(row.phrase), row.act});
  return out;
}

struct WrittenKind {
  std::string_view phrase;
  std::vector<K> kinds;
  std::vector<std::string> extensions;
};

}  // namespace

const std::vector<std::string>& ReaderWords::conjunctions() {
  static const std::vector<std::string> words{"and", "then", "but", "also", "plus"};
  return words;
}

const ReaderWords::WordSet& ReaderWords::wordsBeforeIs() {
  static const WordSet words{"what", "that", "it",    "there", "here", "where",
                             "who",  "how",  "which", "when",  "why",  "this"};
  return words;
}

const std::vector<std::string>& ReaderWords::linkWords() {
  static const std::vector<std::string> words{"between", "in", "across", "from", "of", "and"};
  return words;
}

const std::vector<ReaderWords::ActPhrase>& ReaderWords::verbs() {
  static const std::vector<ActPhrase> rows = [] {
    auto made = actPhrases({
        {"set aside", Act::setAside},
        {"put aside", Act::setAside},
        {"move aside", Act::setAside},
        {"set * aside", Act::setAside},
        {"get rid of", Act::setAside},
        {"throw away", Act::setAside},
        {"throw out", Act::setAside},
        {"clean out", Act::setAside},
        {"clear out", Act::setAside},
        {"clear away", Act::setAside},
        {"take out", Act::setAside},
        {"bin", Act::setAside},
        {"delete", Act::setAside},
        {"remove", Act::setAside},
        {"trash", Act::setAside},
        {"erase", Act::setAside},
        {"discard", Act::setAside},
        {"dump", Act::setAside},
        {"ditch", Act::setAside},
        {"toss", Act::setAside},
        {"purge", Act::setAside},
        {"clear", Act::setAside},
        {"wipe", Act::setAside},
        {"lose", Act::setAside},
        {"make a copy", Act::copy},
        {"make copies", Act::copy},
        {"put a copy", Act::copy},
        {"put copies", Act::copy},
        {"place a copy", Act::copy},
        {"save a copy", Act::copy},
        {"drop a copy", Act::copy},
        {"leave a copy", Act::copy},
        {"copy", Act::copy},
        {"duplicate", Act::copy},
        {"back up", Act::copy},
        {"backup", Act::copy},
        {"clone", Act::copy},
        {"rename", Act::rename},
        {"change the name of", Act::rename},
        {"summarise", Act::summarize},
        {"summarize", Act::summarize},
        {"sum up", Act::summarize},
        {"recap", Act::summarize},
        {"give me a summary", Act::summarize},
        {"give me an overview", Act::summarize},
        {"compare", Act::compare},
        {"diff", Act::compare},
        {"contrast", Act::compare},
        {"find", Act::find},
        {"locate", Act::find},
        {"look for", Act::find},
        {"search for", Act::find},
        {"track down", Act::find},
        {"where is", Act::find},
        {"where are", Act::find},
        {"where s", Act::find},
        {"wheres", Act::find},
        {"write", Act::write},
        {"jot down", Act::write},
        {"jot", Act::write},
        {"note down", Act::write},
        {"draft", Act::write},
        {"move", Act::move},
        {"put", Act::move},
        {"place", Act::move},
        {"gather", Act::move},
        {"file", Act::move},
        {"sort", Act::move},
        {"group", Act::move},
        {"collect", Act::move},
        {"stick", Act::move},
        {"drop", Act::move},
        {"shift", Act::move},
        {"transfer", Act::move},
        {"relocate", Act::move},
        {"stash", Act::move},
        {"tuck", Act::move},
        {"bring", Act::move},
        {"organise", Act::move},
        {"organize", Act::move},
        {"rm", Act::setAside},
        {"mv", Act::move},
        {"cp", Act::copy},
        {"chuck", Act::setAside},
        {"junk", Act::setAside},
        {"nuke", Act::setAside},
        {"scrap", Act::setAside},
    });
    longestFirst(made);
    return made;
  }();
  return rows;
}

const std::vector<ReaderWords::ActPhrase>& ReaderWords::actHints() {
  static const std::vector<ActPhrase> rows = actPhrases({
      {"in one folder", Act::move},
      {"into one folder", Act::move},
      {"in a folder", Act::move},
      {"into a folder", Act::move},
      {"in a new folder", Act::move},
      {"into a new folder", Act::move},
      {"in their own folder", Act::move},
      {"into their own folder", Act::move},
      {"in its own folder", Act::move},
      {"together in", Act::move},
      {"all together", Act::move},
      {"filed", Act::move},
      {"moved", Act::move},
      {"gone", Act::setAside},
      {"aside", Act::setAside},
      {"out of the way", Act::setAside},
      {"in the bin", Act::setAside},
      {"in the trash", Act::setAside},
      {"deleted", Act::setAside},
      {"removed", Act::setAside},
      {"binned", Act::setAside},
      {"trashed", Act::setAside},
      {"thrown away", Act::setAside},
      {"a copy", Act::copy},
      {"copied", Act::copy},
      {"summary", Act::summarize},
      {"summaries", Act::summarize},
      {"overview", Act::summarize},
      {"recap", Act::summarize},
      {"digest", Act::summarize},
      {"gist", Act::summarize},
      {"what changed", Act::compare},
      {"what has changed", Act::compare},
      {"what s changed", Act::compare},
      {"whats changed", Act::compare},
      {"what is different", Act::compare},
      {"what s different", Act::compare},
      {"what is new", Act::compare},
      {"what s new", Act::compare},
      {"difference", Act::compare},
      {"differences", Act::compare},
      {"what changes", Act::compare},
      {"changes between", Act::compare},
      {"versus", Act::compare},
      {"vs", Act::compare},
      {"which document", Act::find},
      {"which file", Act::find},
      {"which doc", Act::find},
  });
  return rows;
}

const ReaderWords::WordSet& ReaderWords::makingVerbs() {
  static const WordSet words{"make", "create", "add", "start", "new", "build", "save", "produce", "prepare"};
  return words;
}

const ReaderWords::WordSet& ReaderWords::writtenThings() {
  static const WordSet words{"note", "notes", "file", "document", "doc", "list", "memo", "page", "text"};
  return words;
}

const std::vector<ReaderWords::Phrase>& ReaderWords::readingVerbs() {
  static const std::vector<Phrase> rows =
      phrases({"read through", "read", "go through", "look through", "look at", "check", "review", "scan", "open"});
  return rows;
}

const std::vector<ReaderWords::Phrase>& ReaderWords::takingVerbs() {
  static const std::vector<Phrase> rows = phrases({"take", "grab", "pick up", "pull", "fetch"});
  return rows;
}

const std::vector<ReaderWords::Phrase>& ReaderWords::tidyPhrases() {
  static const std::vector<Phrase> rows = phrases({"tidy up", "tidy", "clean up", "cleanup", "declutter", "sort out",
                                                   "organise", "organize", "clear up", "go through"});
  return rows;
}

const std::vector<ReaderWords::KindPhrase>& ReaderWords::kindWords() {
  static const std::vector<KindPhrase> rows = [] {
    const std::vector<WrittenKind> written{
        {"screen shot", {K::screenshot}, {}},
        {"screen shots", {K::screenshot}, {}},
        {"screen capture", {K::screenshot}, {}},
        {"screen captures", {K::screenshot}, {}},
        {"screen grab", {K::screenshot}, {}},
        {"screen grabs", {K::screenshot}, {}},
        {"disk image", {K::installer}, {}},
        {"disk images", {K::installer}, {}},
        {"install file", {K::installer}, {}},
        {"install files", {K::installer}, {}},
        {"setup file", {K::installer}, {}},
        {"setup files", {K::installer}, {}},
        {"text file", {K::note}, {}},
        {"text files", {K::note}, {}},
        {"word document", {K::document}, {"docx", "doc"}},
        {"word documents", {K::document}, {"docx", "doc"}},
        {"zip file", {}, {"zip"}},
        {"zip files", {}, {"zip"}},
        {"voice memo", {K::audio}, {}},
        {"voice memos", {K::audio}, {}},
        {"screenshot", {K::screenshot}, {}},
        {"screenshots", {K::screenshot}, {}},
        {"screengrab", {K::screenshot}, {}},
        {"screengrabs", {K::screenshot}, {}},
        {"screencap", {K::screenshot}, {}},
        {"screencaps", {K::screenshot}, {}},
        {"photo", {K::photo}, {}},
        {"photos", {K::photo}, {}},
        {"picture", {K::photo}, {}},
        {"pictures", {K::photo}, {}},
        {"pic", {K::photo}, {}},
        {"pics", {K::photo}, {}},
        {"selfie", {K::photo}, {}},
        {"selfies", {K::photo}, {}},
        {"image", {K::image}, {}},
        {"images", {K::image}, {}},
        {"graphic", {K::image}, {}},
        {"graphics", {K::image}, {}},
        {"pdf", {K::pdf}, {}},
        {"pdfs", {K::pdf}, {}},
        {"document", {K::document}, {}},
        {"documents", {K::document}, {}},
        {"doc", {K::document}, {}},
        {"docs", {K::document}, {}},
        {"paperwork", {K::document}, {}},
        {"note", {K::note}, {}},
        {"notes", {K::note}, {}},
        {"memo", {K::note}, {}},
        {"memos", {K::note}, {}},
        {"txt", {}, {"txt"}},
        {"txts", {}, {"txt"}},
        {"spreadsheet", {K::spreadsheet}, {}},
        {"spreadsheets", {K::spreadsheet}, {}},
        {"sheet", {K::spreadsheet}, {}},
        {"sheets", {K::spreadsheet}, {}},
        {"csv", {}, {"csv"}},
        {"csvs", {}, {"csv"}},
        {"presentation", {K::presentation}, {}},
        {"presentations", {K::presentation}, {}},
        {"slides", {K::presentation}, {}},
        {"deck", {K::presentation}, {}},
        {"decks", {K::presentation}, {}},
        {"keynote", {}, {"key"}},
        {"keynotes", {}, {"key"}},
        {"installer package", {K::installer}, {}},
        {"installer packages", {K::installer}, {}},
        {"package", {K::installer}, {}},
        {"packages", {K::installer}, {}},
        {"installer", {K::installer}, {}},
        {"installers", {K::installer}, {}},
        {"dmg", {}, {"dmg"}},
        {"dmgs", {}, {"dmg"}},
        {"pkg", {}, {"pkg"}},
        {"pkgs", {}, {"pkg"}},
        {"archive", {K::archive}, {}},
        {"archives", {K::archive}, {}},
        {"zip", {}, {"zip"}},
        {"zips", {}, {"zip"}},
        {"video", {K::video}, {}},
        {"videos", {K::video}, {}},
        {"movie", {K::video}, {}},
        {"movies", {K::video}, {}},
        {"clip", {K::video}, {}},
        {"clips", {K::video}, {}},
        {"recording", {K::video}, {}},
        {"recordings", {K::video}, {}},
        {"song", {K::audio}, {}},
        {"songs", {K::audio}, {}},
        {"music", {K::audio}, {}},
        {"audio", {K::audio}, {}},
        {"track", {K::audio}, {}},
        {"tracks", {K::audio}, {}},
        {"podcast", {K::audio}, {}},
        {"podcasts", {K::audio}, {}},
        {"folder", {K::folder}, {}},
        {"folders", {K::folder}, {}},
        {"subfolder", {K::folder}, {}},
        {"subfolders", {K::folder}, {}},
        {"excel", {K::spreadsheet}, {}},
        {"excel file", {K::spreadsheet}, {}},
        {"excel files", {K::spreadsheet}, {}},
        {"excel spreadsheet", {K::spreadsheet}, {}},
        {"excel spreadsheets", {K::spreadsheet}, {}},
        {"excel sheet", {K::spreadsheet}, {}},
        {"excel sheets", {K::spreadsheet}, {}},
        {"numbers file", {K::spreadsheet}, {}},
        {"numbers files", {K::spreadsheet}, {}},
        {"word file", {K::document}, {"docx", "doc"}},
        {"word files", {K::document}, {"docx", "doc"}},
        {"word doc", {K::document}, {"docx", "doc"}},
        {"word docs", {K::document}, {"docx", "doc"}},
        {"pages file", {K::document}, {"pages"}},
        {"pages files", {K::document}, {"pages"}},
        {"powerpoint", {}, {"pptx", "ppt"}},
        {"powerpoints", {}, {"pptx", "ppt"}},
        {"powerpoint file", {}, {"pptx", "ppt"}},
        {"powerpoint files", {}, {"pptx", "ppt"}},
        {"keynote file", {}, {"key"}},
        {"keynote files", {}, {"key"}},
        {"blender file", {}, {"blend"}},
        {"blender files", {}, {"blend"}},
        {"blender project", {}, {"blend"}},
        {"blender projects", {}, {"blend"}},
        {"photoshop file", {}, {"psd"}},
        {"photoshop files", {}, {"psd"}},
        {"android app", {}, {"apk"}},
        {"android apps", {}, {"apk"}},
        {"android build", {}, {"apk"}},
        {"android builds", {}, {"apk"}},
        {"disk image file", {K::installer}, {}},
        {"disk image files", {K::installer}, {}},
    };
    std::vector<KindPhrase> made;
    made.reserve(written.size());
    for (const auto& row : written) made.push_back({cut(row.phrase), row.kinds, row.extensions});
    longestFirst(made);
    return made;
  }();
  return rows;
}

const ReaderWords::WordSet& ReaderWords::itemNouns() {
  static const WordSet words{"file", "files",      "item", "items",    "thing",    "things", "stuff",   "ones",
                             "one",  "everything", "what", "whatever", "anything", "all",    "content", "contents"};
  return words;
}

const ReaderWords::WordSet& ReaderWords::listWords() {
  static const WordSet words{"list", "lists"};
  return words;
}

const std::vector<ReaderWords::NamedPhrase>& ReaderWords::toDoPhrases() {
  static const std::vector<NamedPhrase> rows = [] {
    std::vector<NamedPhrase> made;
    for (auto phrase : {"to do", "to dos", "todo", "todos"}) made.push_back({cut(phrase), "to do"});
    return made;
  }();
  return rows;
}

const std::vector<ReaderWords::Phrase>& ReaderWords::keepPhrases() {
  static const std::vector<Phrase> rows = phrases({
      "i only need", "i only want",  "i just need",  "i just want",  "i need only",   "i want only",   "only keep",
      "keep",        "leave",        "hold on to",   "hang on to",   "spare",         "preserve",      "don t touch",
      "dont touch",  "do not touch", "never touch",  "don t delete", "dont delete",   "do not delete", "don t move",
      "dont move",   "do not move",  "don t remove", "dont remove",  "do not remove",
  });
  return rows;
}

const std::vector<ReaderWords::Phrase>& ReaderWords::exceptPhrases() {
  static const std::vector<Phrase> rows = phrases({
      "except for", "except",     "excluding",     "but not",       "not",          "other than",
      "apart from", "aside from", "save for",      "without",       "leaving out",  "leave out",
      "minus",      "besides",    "skip",          "skipping",      "ignore",       "ignoring",
      "exclude",    "omit",       "not including", "don t include", "dont include", "do not include",
  });
  return rows;
}

const ReaderWords::WordSet& ReaderWords::intoWords() {
  static const WordSet words{"into", "in", "to", "onto", "inside"};
  return words;
}

const std::vector<ReaderWords::Phrase>& ReaderWords::contentQuestions() {
  static const std::vector<Phrase> rows = phrases({
      "tell me what is inside",
      "show me what is inside",
      "tell me what is in",
      "show me what is in",
      "what are the contents of",
      "what is the content of",
      "what is the text of",
      "what is written in",
      "tell me whats in",
      "show me whats in",
      "what is inside",
      "what is in",
      "whats inside",
      "whats in",
      "what does",
      "what do",
  });
  return rows;
}

const std::set<ReaderWords::Phrase>& ReaderWords::pointerPhrases() {
  static const std::set<Phrase> rows = [] {
    const auto cutRows = phrases({"it", "this", "that", "these", "those", "them", "this file", "that file", "the file",
                                  "this document", "the document", "this doc", "these files", "those files",
                                  "the files", "this pdf", "the pdf", "this one"});
    return std::set<Phrase>(cutRows.begin(), cutRows.end());
  }();
  return rows;
}

const std::vector<ReaderWords::Phrase>& ReaderWords::needPhrases() {
  static const std::vector<Phrase> rows =
      phrases({"i need", "i want", "i d like", "i would like", "i also need", "i also want"});
  return rows;
}

const std::vector<ReaderWords::Phrase>& ReaderWords::questionStarters() {
  static const std::vector<Phrase> rows = phrases(
      {"how many", "how much", "how big", "how large", "which", "what", "when", "who",   "whose", "is",   "are",
       "does",     "do",       "did",     "has",       "have",  "was",  "were", "count", "list",  "show", "tell"});
  return rows;
}

const std::vector<ReaderWords::Phrase>& ReaderWords::leadIns() {
  static const std::vector<Phrase> rows = [] {
    auto made = phrases({
        "i would like you to",
        "i would like to",
        "i d like you to",
        "i d like to",
        "i want you to",
        "i need you to",
        "i want to",
        "i need to",
        "can you please",
        "could you please",
        "can you",
        "could you",
        "would you",
        "will you",
        "please",
        "pls",
        "kindly",
        "help me",
        "let s",
        "lets",
        "go ahead and",
        "then",
        "also",
        "and",
        "but",
        "now",
        "next",
        "finally",
        "first",
        "just",
        "ok",
        "okay",
        "so",
        "ostrin",
        "hey",
        "for me",
        "quickly",
    });
    longestFirst(made);
    return made;
  }();
  return rows;
}

const std::map<std::string, FileSelection::DateField, std::less<>>& ReaderWords::dateFieldWords() {
  using F = FileSelection::DateField;
  static const std::map<std::string, F, std::less<>> words{
      {"downloaded", F::arrived}, {"added", F::arrived},   {"saved", F::arrived},    {"received", F::arrived},
      {"got", F::arrived},        {"arrived", F::arrived}, {"came", F::arrived},     {"landed", F::arrived},
      {"appeared", F::arrived},   {"grabbed", F::arrived}, {"created", F::arrived},  {"made", F::arrived},
      {"changed", F::changed},    {"edited", F::changed},  {"modified", F::changed}, {"updated", F::changed},
      {"worked", F::changed},     {"opened", F::opened},   {"used", F::opened},      {"viewed", F::opened},
      {"looked", F::opened},      {"read", F::opened},     {"touched", F::touched},
  };
  return words;
}

const std::map<std::string, int, std::less<>>& ReaderWords::numberWords() {
  static const std::map<std::string, int, std::less<>> words{
      {"a", 1},       {"an", 1},      {"one", 1},    {"single", 1}, {"two", 2},   {"both", 2}, {"three", 3},
      {"four", 4},    {"five", 5},    {"six", 6},    {"seven", 7},  {"eight", 8}, {"nine", 9}, {"ten", 10},
      {"eleven", 11}, {"twelve", 12}, {"couple", 2}, {"few", 3},    {"pair", 2},
  };
  return words;
}

const std::map<std::string, int, std::less<>>& ReaderWords::spanDays() {
  static const std::map<std::string, int, std::less<>> words{
      {"day", 1},         {"days", 1},   {"week", 7},    {"weeks", 7},  {"fortnight", 14},
      {"fortnights", 14}, {"month", 30}, {"months", 30}, {"year", 365}, {"years", 365},
  };
  return words;
}

const ReaderWords::WordSet& ReaderWords::stopWords() {
  static const WordSet words{
      "the",      "a",         "an",         "my",     "our",    "your",      "his",      "her",      "their",
      "its",      "of",        "that",       "which",  "who",    "is",        "are",      "was",      "were",
      "be",       "been",      "i",          "me",     "we",     "you",       "it",       "them",     "they",
      "he",       "she",       "him",        "us",     "these",  "those",     "this",     "every",    "each",
      "any",      "some",      "all",        "just",   "only",   "please",    "there",    "here",     "have",
      "has",      "had",       "do",         "does",   "did",    "so",        "now",      "really",   "very",
      "extra",    "duplicate", "duplicates", "own",    "single", "separate",  "new",      "existing", "current",
      "whole",    "entire",    "both",       "for",    "with",   "as",        "by",       "from",     "in",
      "on",       "at",        "to",         "into",   "onto",   "inside",    "within",   "under",    "out",
      "up",       "off",       "s",          "t",      "d",      "ll",        "re",       "ve",       "m",
      "anything", "something", "everything", "kind",   "sort",   "type",      "kinds",    "sorts",    "types",
      "too",      "also",      "again",      "still",  "lying",  "around",    "sitting",  "loose",    "left",
      "got",      "where",     "stays",      "stay",   "or",     "and",       "if",       "about",    "currently",
      "already",  "else",      "other",      "others", "rest",   "remaining", "together", "down",     "away",
      "over",     "through",
  };
  return words;
}

const ReaderWords::WordSet& ReaderWords::determiners() {
  static const WordSet words{"the",  "my",    "our",  "your", "their", "his",   "her",        "its",
                             "all",  "every", "each", "any",  "some",  "these", "those",      "this",
                             "that", "them",  "it",   "both", "a",     "an",    "everything", "anything"};
  return words;
}

const ReaderWords::WordSet& ReaderWords::particles() {
  static const WordSet words{"up",   "down", "out", "off",  "through", "over", "around",
                             "away", "back", "in",  "into", "for",     "at",   "on"};
  return words;
}

const ReaderWords::WordSet& ReaderWords::politeWords() {
  static const WordSet words{"thanks", "thank",   "cheers", "hi", "hello", "hey", "sorry",
                             "great",  "perfect", "cool",   "ok", "okay",  "ta"};
  return words;
}

const ReaderWords::WordSet& ReaderWords::objectDeterminers() {
  static const WordSet words = [] {
    WordSet made = determiners();
    for (auto left : {"that", "this", "everything", "anything"}) made.erase(std::string(left));
    return made;
  }();
  return words;
}

}  // namespace ostrin::engine
