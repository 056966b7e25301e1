#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinEngine/Reader/WholeNumber.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/NameWords.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace ostrin::engine {

namespace {

using ReaderWords::Phrase;
using Words = std::vector<Word>;
using Role = Reader::Clause::Role;

using ReaderWords::isOneOf;

bool startsWithPhrase(const Phrase& phrase, const Words& words) {
  return ReaderWords::matchesAt(phrase, words, 0);
}

// The first phrase of the list, in order, that the words start with.
const Phrase* firstStarting(const std::vector<Phrase>& phrases, const Words& words) {
  for (const auto& phrase : phrases) {
    if (startsWithPhrase(phrase, words)) {
      return &phrase;
    }
  }
  return nullptr;
}

Words wordsFrom(const Words& words, std::size_t start) {
  if (start >= words.size()) {
    return {};
  }
  return Words(words.begin() + static_cast<std::ptrdiff_t>(start), words.end());
}

Word roleWord(std::string_view text) {
  return Word{std::string(text), std::string(text), false, false};
}

// A one-word phrase of the file-kind table ("pdfs", "zip").
bool isOneWordKind(std::string_view lower) {
  static const ReaderWords::WordSet words = [] {
    ReaderWords::WordSet built;
    for (const auto& kind : ReaderWords::kindWords()) {
      if (kind.words.size() == 1) {
        built.insert(kind.words.front());
      }
    }
    return built;
  }();
  return words.contains(lower);
}

// A word of any phrase of the file-kind table ("screen", "excel", "pdfs").
bool isKindWord(std::string_view lower) {
  static const ReaderWords::WordSet words = [] {
    ReaderWords::WordSet built;
    for (const auto& kind : ReaderWords::kindWords()) {
      built.insert(kind.words.begin(), kind.words.end());
    }
    return built;
  }();
  return words.contains(lower);
}

// Openers that empty a place of everything in it, tried in this order.
const std::vector<Phrase>& emptyingPhrases() {
  static const std::vector<Phrase> phrases{{"empty"}, {"wipe"}, {"wipe", "out"}, {"clear", "out"}};
  return phrases;
}

bool summarizesOrCompares(const std::optional<Reader::ActPhraseMatch>& hint) {
  return hint && (hint->act == ReadTask::Act::summarize || hint->act == ReadTask::Act::compare);
}

// The phrases that say what files are about, tried in this order at each word.
const std::vector<Phrase>& mentionPhrases() {
  static const std::vector<Phrase> phrases = [] {
    static constexpr std::array<std::string_view, 34> texts{"that mentions",   "that mention",
                                                            "which mentions",  "which mention",
                                                            "mentioning",      "mentions",
                                                            "mention",         "that talks about",
                                                            "that talk about", "which talks about",
                                                            "talking about",   "talks about",
                                                            "talk about",      "that is about",
                                                            "which is about",  "is about",
                                                            "are about",       "that deals with",
                                                            "deals with",      "deal with",
                                                            "that covers",     "covers",
                                                            "that refers to",  "referring to",
                                                            "refers to",       "refer to",
                                                            "that contains",   "that contain",
                                                            "containing",      "contains",
                                                            "that says",       "that say",
                                                            "with the words",  "about"};
    std::vector<Phrase> built;
    for (const auto text : texts) {
      Phrase phrase;
      std::size_t start = 0;
      while (start < text.size()) {
        const auto space = text.find(' ', start);
        const auto end = space == std::string_view::npos ? text.size() : space;
        if (end > start) {
          phrase.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
      }
      built.push_back(std::move(phrase));
    }
    return built;
  }();
  return phrases;
}

}  // namespace

std::vector<Word> Reader::dropLeadIns(const std::vector<Word>& words) {
  auto rest = words;
  bool removed = true;
  while (removed) {
    removed = false;
    for (const auto& leadIn : ReaderWords::leadIns()) {
      // A lead-in that is all the words stays: "please" alone is the clause.
      if (rest.size() > leadIn.size() && startsWithPhrase(leadIn, rest)) {
        rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(leadIn.size()));
        removed = true;
        break;
      }
    }
  }
  return rest;
}

bool Reader::startsWithAny(const std::vector<ReaderWords::Phrase>& phrases, const std::vector<Word>& words) {
  return firstStarting(phrases, words) != nullptr;
}

std::optional<Reader::VerbMatch> Reader::verbOf(const std::vector<Word>& words) {
  if (words.empty()) {
    return std::nullopt;
  }
  const auto isAside = [](const Word& word) { return word.lower == "aside"; };
  if (isOneOf(words.front().lower, {"put", "set", "move", "lay"}) &&
      std::any_of(words.begin() + 1, words.end(), isAside)) {
    return VerbMatch{ReadTask::Act::setAside, 1};
  }
  for (const auto& verb : ReaderWords::verbs()) {
    const auto& phrase = verb.words;
    if (std::find(phrase.begin(), phrase.end(), "*") != phrase.end()) {
      // A split phrase ("set * aside"): its first word opens the clause and
      // its last comes anywhere later.
      if (words.size() >= 2 && words.front().lower == phrase.front() &&
          std::any_of(words.begin() + 1, words.end(), [&](const Word& word) { return word.lower == phrase.back(); })) {
        return VerbMatch{verb.act, 1};
      }
      continue;
    }
    if (!startsWithPhrase(phrase, words)) {
      continue;
    }
    const auto length = phrase.size();
    auto act = verb.act;
    if (act == ReadTask::Act::move && words.size() >= length + 2 &&
        (isOneOf(words[length].lower, {"copy", "copies"}) || isOneOf(words[length + 1].lower, {"copy", "copies"}))) {
      // "move a copy of", "move copies of" ask for copies.
      act = ReadTask::Act::copy;
    }
    return VerbMatch{act, length};
  }
  return std::nullopt;
}

std::optional<Reader::VerbMatch> Reader::makeVerbOf(const std::vector<Word>& words) {
  if (words.empty() || !ReaderWords::makingVerbs().contains(words.front().lower)) {
    return std::nullopt;
  }
  std::size_t e = 1;
  while (e < words.size()) {
    const auto& lower = words[e].lower;
    if (!(ReaderWords::stopWords().contains(lower) || ReaderWords::numberWords().contains(lower) ||
          wholeNumber(lower) || lower == "me")) {
      break;
    }
    ++e;
  }
  if (e == words.size()) {
    return std::nullopt;
  }
  const auto& what = words[e].lower;
  if (isOneOf(what, {"folder", "folders"})) {
    return VerbMatch{ReadTask::Act::makeFolder, 1};
  }
  const auto folderNoun =
      std::find_if(words.begin() + static_cast<std::ptrdiff_t>(e) + 1, words.end(), [](const Word& word) {
        return isOneOf(word.lower, {"folder", "folders"});
      });
  if (folderNoun != words.end() &&
      std::none_of(words.begin() + static_cast<std::ptrdiff_t>(e), folderNoun, [](const Word& word) {
        return isOneOf(word.lower, {"in", "on", "into", "to", "and", "of", "for", "with"});
      })) {
    // "make a new photos folder", but not "make a list of files in the folder".
    return VerbMatch{ReadTask::Act::makeFolder, 1};
  }
  if (isOneOf(what, {"copy", "copies"})) {
    return VerbMatch{ReadTask::Act::copy, e + 1};
  }
  if (isOneOf(what, {"summary", "summaries", "overview"})) {
    return VerbMatch{ReadTask::Act::summarize, e + 1};
  }
  if (ReaderWords::writtenThings().contains(what)) {
    return VerbMatch{ReadTask::Act::write, 1};
  }
  return std::nullopt;
}

std::optional<Reader::ActPhraseMatch> Reader::actPhraseIn(const std::vector<Word>& words) {
  for (std::size_t start = 0; start < words.size(); ++start) {
    for (const auto& hint : ReaderWords::actHints()) {
      if (ReaderWords::matchesAt(hint.words, words, static_cast<std::ptrdiff_t>(start))) {
        return ActPhraseMatch{hint.act, start, hint.words.size()};
      }
    }
  }
  return std::nullopt;
}

bool Reader::saysItStays(const std::vector<Word>& words) {
  const auto stays = std::find_if(words.begin(), words.end(), [](const Word& word) {
    return isOneOf(word.lower, {"stays", "stay", "remains", "remain"});
  });
  if (stays == words.end() || stays == words.begin() || verbOf(words)) {
    return false;
  }
  return !makeVerbOf(words);
}

bool Reader::mentionsFiles(const std::vector<Word>& words) {
  return std::any_of(words.begin(), words.end(), [](const Word& word) {
    return word.isFileName || ReaderWords::itemNouns().contains(word.lower) || isOneWordKind(word.lower) ||
           isOneOf(word.lower, {"copy", "copies", "version", "versions"});
  });
}

std::optional<Reader::PhraseSpan> Reader::mentionPhraseIn(const std::vector<Word>& words) {
  for (std::size_t start = 0; start < words.size(); ++start) {
    for (const auto& phrase : mentionPhrases()) {
      if (!ReaderWords::matchesAt(phrase, words, static_cast<std::ptrdiff_t>(start))) {
        continue;
      }
      if (phrase.size() == 1 && phrase.front() == "about") {
        // "about" alone only after what names files: "the PDFs about taxes".
        const auto& before = start > 0 ? words[start - 1].lower : std::string();
        if (start == 0 || !(isOneWordKind(before) || ReaderWords::itemNouns().contains(before))) {
          continue;
        }
      }
      return PhraseSpan{start, phrase.size()};
    }
  }
  return std::nullopt;
}

bool Reader::asksPersonalData(const std::vector<Word>& words) {
  const auto first = std::find_if(words.begin(), words.end(), [](const Word& word) {
    return !isOneOf(word.lower, {"my", "the", "our", "your", "me", "at", "on", "in", "through", "over"});
  });
  if (first == words.end() ||
      !isOneOf(first->lower, {"calendar", "calendars", "schedule", "agenda", "diary", "inbox", "email", "emails",
                              "mail", "mails", "reminders", "contacts", "messages"})) {
    return false;
  }
  return std::none_of(words.begin(), words.end(), [](const Word& word) {
    return word.isFileName ||
           isOneOf(word.lower, {"file", "files", "doc", "docs", "document", "documents", "pdf", "md", "note"});
  });
}

bool Reader::isIdleWord(const std::string& lower, bool isFileName) const {
  if (isFileName || wholeNumber(lower)) {
    return false;
  }
  if (ReaderWords::numberWords().contains(lower) && lower != "a" && lower != "an") {
    return false;
  }
  if (ReaderWords::stopWords().contains(lower)) {
    return !isOneOf(lower, {"other", "others", "rest", "remaining", "everything", "anything", "all"});
  }
  if (isKindWord(lower) || ReaderWords::itemNouns().contains(lower) || ReaderWords::spanDays().contains(lower) ||
      ReaderWords::listWords().contains(lower) ||
      isOneOf(lower, {"old",      "older",   "newer",    "newest",   "latest",   "last",      "recent",  "oldest",
                      "earliest", "largest", "biggest",  "smallest", "today",    "yesterday", "tonight", "copy",
                      "copies",   "version", "versions", "before",   "previous", "prior",     "todo",    "todos"})) {
    return false;
  }
  const auto singular = singularWord(lower);
  const auto namesPlaceWord = [&](const Place& place) {
    const auto nameWords = matchingWords(place.name);
    return std::find(nameWords.begin(), nameWords.end(), singular) != nameWords.end();
  };
  if (std::any_of(roots.begin(), roots.end(), namesPlaceWord) ||
      std::any_of(folders.begin(), folders.end(), namesPlaceWord)) {
    return false;
  }
  return std::none_of(known.begin(), known.end(),
                      [&](const Known& item) { return nameWordMatches(lower, item.name, item.isFolder); });
}

bool Reader::startsWithUnknownWord(const std::vector<Word>& words) const {
  if (words.empty()) {
    return false;
  }
  const auto& first = words.front();
  if (ReaderWords::stopWords().contains(first.lower) || ReaderWords::politeWords().contains(first.lower)) {
    return false;
  }
  if (isIdleWord(first.lower, first.isFileName)) {
    return true;
  }
  if (isOneWordKind(first.lower) && !first.lower.ends_with('s') && words.size() > 1) {
    // A kind used as a verb: "zip up the invoices".
    const auto next = std::find_if(words.begin() + 1, words.end(),
                                   [](const Word& word) { return !ReaderWords::particles().contains(word.lower); });
    return next != words.end() && ReaderWords::objectDeterminers().contains(next->lower);
  }
  return false;
}

Reader::Clause Reader::readClause(const std::vector<Word>& words, const std::string& text) const {
  const auto u = dropLeadIns(words);
  const auto clause = [&](Role role, Words rest) { return Clause{role, text, u, std::move(rest), false}; };
  const auto acting = [&](ReadTask::Act act, Words rest) { return clause(Role::acting(act), std::move(rest)); };
  const auto of = [&](Role::Kind kind, Words rest) { return clause(Role::of(kind), std::move(rest)); };

  if (u.empty()) {
    return of(Role::Kind::remark, {});
  }
  if (const auto* keep = firstStarting(ReaderWords::keepPhrases(), u)) {
    const auto kind = isOneOf(keep->front(), {"don", "dont", "do", "never"}) ? Role::Kind::except : Role::Kind::keep;
    return of(kind, wordsFrom(u, keep->size()));
  }
  if (const auto* except = firstStarting(ReaderWords::exceptPhrases(), u)) {
    return of(Role::Kind::except, wordsFrom(u, except->size()));
  }
  if (saysItStays(u)) {
    const auto stays = std::find_if(u.begin(), u.end(), [](const Word& word) {
      return isOneOf(word.lower, {"stays", "stay", "remains", "remain"});
    });
    return of(Role::Kind::keep, Words(u.begin(), stays));
  }
  if (u.size() >= 2 && u[0].lower == "according" && u[1].lower == "to") {
    return of(Role::Kind::reference, wordsFrom(u, 2));
  }
  if (const auto* need = firstStarting(ReaderWords::needPhrases(), u); need && u.size() > need->size()) {
    auto after = wordsFrom(u, need->size());
    if (!verbOf(after) && !makeVerbOf(after)) {
      return of(Role::Kind::reference, std::move(after));
    }
  }
  const auto* tidy = firstStarting(ReaderWords::tidyPhrases(), u);
  if (tidy) {
    auto after = wordsFrom(u, tidy->size());
    if (namesPlace(after)) {
      return of(Role::Kind::context, std::move(after));
    }
  }
  for (const auto& emptying : emptyingPhrases()) {
    if (!startsWithPhrase(emptying, u)) {
      continue;
    }
    auto after = wordsFrom(u, emptying.size());
    if (namesPlace(after)) {
      Words rest{roleWord("everything"), roleWord("in")};
      rest.insert(rest.end(), after.begin(), after.end());
      return acting(ReadTask::Act::setAside, std::move(rest));
    }
  }
  auto verb = makeVerbOf(u);
  if (!verb) {
    verb = verbOf(u);
  }
  if (verb) {
    auto act = verb->act;
    if (act == ReadTask::Act::write) {
      if (const auto hint = actPhraseIn(u); hint && hint->act == ReadTask::Act::summarize) {
        act = ReadTask::Act::summarize;
      }
    }
    return acting(act, wordsFrom(u, verb->length));
  }
  if (ReaderWords::intoWords().contains(u.front().lower) && destinationIn(u, 0, true)) {
    return of(Role::Kind::destination, u);
  }
  if (tidy) {
    return acting(ReadTask::Act::move, wordsFrom(u, tidy->size()));
  }
  if (const auto* take = firstStarting(ReaderWords::takingVerbs(), u)) {
    auto after = wordsFrom(u, take->size());
    if (!destinationIn(after, 0, false)) {
      return of(Role::Kind::reference, std::move(after));
    }
    return acting(ReadTask::Act::move, std::move(after));
  }
  if (const auto* question = firstStarting(ReaderWords::contentQuestions(), u)) {
    auto asked = wordsFrom(u, question->size());
    while (!asked.empty() && !asked.back().isFileName &&
           isOneOf(asked.back().lower,
                   {"say", "says", "contain", "contains", "mean", "means", "hold", "have", "in", "it"}) &&
           !(asked.size() == 1 && asked.back().lower == "it")) {
      asked.pop_back();
    }
    Phrase lowers;
    for (const auto& word : asked) {
      lowers.push_back(word.lower);
    }
    // "what is in it" right after a list was shown asks about what was listed.
    if (!listed.empty() && ReaderWords::pointerPhrases().contains(lowers)) {
      return of(Role::Kind::read, std::move(asked));
    }
    const auto named = std::find_if(asked.begin(), asked.end(), [](const Word& word) {
      return word.isFileName || !isOneOf(word.lower, {"the", "my", "this", "that", "file", "document", "doc"});
    });
    Words subject(named, asked.end());
    if (RequestWords::fileAskedAbout(text) &&
        std::any_of(subject.begin(), subject.end(), [](const Word& word) { return word.isFileName; })) {
      return of(Role::Kind::read, std::move(subject));
    }
  }
  if (const auto* reading = firstStarting(ReaderWords::readingVerbs(), u)) {
    auto after = wordsFrom(u, reading->size());
    if (asksPersonalData(after)) {
      return of(Role::Kind::remark, {});
    }
    if (const auto hint = actPhraseIn(after); summarizesOrCompares(hint)) {
      return acting(hint->act, std::move(after));
    }
    return of(Role::Kind::read, std::move(after));
  }
  if (startsWithAny(ReaderWords::questionStarters(), u)) {
    if (mentionPhraseIn(u)) {
      return acting(ReadTask::Act::find, u);
    }
    if (const auto hint = actPhraseIn(u); summarizesOrCompares(hint)) {
      return acting(hint->act, u);
    }
    return of(Role::Kind::question, u);
  }
  if (const auto hint = actPhraseIn(u)) {
    return acting(hint->act, u);
  }
  if (mentionsFiles(u)) {
    if (!mentionPhraseIn(u) || readsAsCommand(*this, u)) {
      if (u.front().lower == "according") {
        return of(Role::Kind::reference, u);
      }
      return clause(Role::acting(std::nullopt), u);
    }
    return of(Role::Kind::reference, u);
  }
  return of(Role::Kind::remark, u);
}

}  // namespace ostrin::engine

std::size_t std::hash<ostrin::engine::Reader::Clause::Role>::operator()(
    const ostrin::engine::Reader::Clause::Role& role) const noexcept {
  using Kind = ostrin::engine::Reader::Clause::Role::Kind;
  std::size_t seed = 0;
  ostrin::hashCombine(seed, static_cast<std::size_t>(role.kind));
  if (role.kind == Kind::act) {
    ostrin::hashCombine(seed, role.act ? 1 : 0);
    if (role.act) {
      ostrin::hashCombine(seed, std::hash<std::string_view>{}(ostrin::toString(*role.act)));
    }
  }
  return seed;
}

std::size_t std::hash<ostrin::engine::Reader::Clause>::operator()(
    const ostrin::engine::Reader::Clause& clause) const noexcept {
  return ostrin::hashFields(clause.role, clause.text, clause.words, clause.rest, clause.asked);
}
