#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinEngine/Reader/WholeNumber.hpp"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace ostrin::engine {

namespace {

using Words = std::vector<Word>;
using Role = Reader::Clause::Role;

using ReaderWords::isOneOf;

std::string joinedText(const Words& words) {
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) {
      text += ' ';
    }
    text += word.text;
  }
  return text;
}

// Words and text of one clause while pieces are joined into it.
struct Entry {
  Words words;
  std::string text;
};

}  // namespace

std::vector<Reader::Clause> Reader::clauses(const std::string& text) const {
  std::vector<Entry> entries;
  for (const auto& piece : ReaderWords::pieces(text)) {
    const auto pieceText = joinedText(piece.words);
    const auto startsNew = [&] { entries.push_back(Entry{piece.words, pieceText}); };
    if (std::holds_alternative<ReaderWords::Piece::Start>(piece.boundary)) {
      startsNew();
    } else if (const auto* conjunction = std::get_if<ReaderWords::Piece::Conjunction>(&piece.boundary)) {
      if (startsClause(piece.words, true) || entries.empty()) {
        startsNew();
        continue;
      }
      // "the PDFs and the screenshots" is one clause: the conjunction stays among its words.
      auto& entry = entries.back();
      entry.words.push_back(Word{conjunction->word, conjunction->word, false, false});
      entry.words.insert(entry.words.end(), piece.words.begin(), piece.words.end());
      entry.text += " " + conjunction->word + " " + pieceText;
    } else {
      const auto withoutLeadIns = dropLeadIns(piece.words);
      const bool namesDestination = !withoutLeadIns.empty() &&
                                    ReaderWords::intoWords().contains(withoutLeadIns.front().lower) &&
                                    destinationIn(withoutLeadIns, 0, true);
      if (startsClause(piece.words, false) || namesDestination || entries.empty()) {
        startsNew();
        continue;
      }
      auto& entry = entries.back();
      // Later readings still see where the first piece ended.
      if (!entry.words.empty()) {
        entry.words.back().endsPiece = true;
      }
      entry.words.insert(entry.words.end(), piece.words.begin(), piece.words.end());
      entry.text += ", " + pieceText;
    }
  }
  std::vector<Clause> read;
  read.reserve(entries.size());
  for (const auto& entry : entries) {
    read.push_back(readClause(entry.words, entry.text));
  }
  return read;
}

bool Reader::startsClause(const std::vector<Word>& words, bool afterConjunction) const {
  const auto p = dropLeadIns(words);
  if (p.empty()) {
    return false;
  }
  if (verbOf(p) || startsWithAny(ReaderWords::keepPhrases(), p) || startsWithAny(ReaderWords::exceptPhrases(), p) ||
      startsWithAny(ReaderWords::readingVerbs(), p) || startsWithAny(ReaderWords::questionStarters(), p) ||
      makeVerbOf(p) || startsWithAny(ReaderWords::takingVerbs(), p) || startsWithAny(ReaderWords::needPhrases(), p) ||
      saysItStays(p)) {
    return true;
  }
  if (ReaderWords::intoWords().contains(p.front().lower) && destinationIn(p, 0, true)) {
    return true;
  }
  if (readsAsCommand(*this, p)) {
    return true;
  }
  const auto hint = actPhraseIn(p);
  if (!hint) {
    return false;
  }
  // After "and" an act phrase opens a clause only when it closes the piece:
  // "… and the rest in the bin", not "… and a copy of the notes".
  return !afterConjunction || hint->start + hint->length + 1 >= p.size();
}

std::vector<std::size_t> Reader::unknownActIndices(const std::vector<Clause>& clauses) {
  std::vector<std::size_t> indices;
  for (std::size_t index = 0; index < clauses.size(); ++index) {
    const auto& role = clauses[index].role;
    if (role.kind == Role::Kind::act && !role.act) {
      indices.push_back(index);
    }
  }
  return indices;
}

bool Reader::isCountWord(const Word& word) {
  return ReaderWords::determiners().contains(word.lower) || wholeNumber(word.lower) ||
         (ReaderWords::numberWords().contains(word.lower) && word.lower != "a" && word.lower != "an");
}

std::vector<Word> Reader::trimStrayWords(const std::vector<Word>& words) const {
  auto trimmed = words;
  const auto count = std::find_if(trimmed.begin(), trimmed.end(), isCountWord);
  if (count != trimmed.end() && count != trimmed.begin()) {
    const bool firstIdle =
        isIdleWord(trimmed.front().lower, trimmed.front().isFileName) || startsWithUnknownWord(trimmed);
    const bool restIdle = std::all_of(trimmed.begin() + 1, count,
                                      [&](const Word& word) { return isIdleWord(word.lower, word.isFileName); });
    if (firstIdle && restIdle) {
      trimmed.erase(trimmed.begin(), count);
    }
  }
  const auto verb = std::find_if(trimmed.begin(), trimmed.end(), [](const Word& word) {
    return isOneOf(word.lower, {"is", "are", "was", "were"});
  });
  if (verb != trimmed.end() && verb != trimmed.begin() &&
      std::all_of(verb + 1, trimmed.end(), [&](const Word& word) { return isIdleWord(word.lower, word.isFileName); })) {
    // "the invoices are fine" names the invoices.
    trimmed.erase(verb, trimmed.end());
  }
  return trimmed;
}

std::optional<Reader::Clause> Reader::clauseForPart(const Clause& clause, PartRole part) const {
  const auto trimmed = trimStrayWords(clause.words);
  const auto items = [&] { return readItemWords(trimmed, {}); };
  const auto answered = [&](Role role, Words rest) {
    return Clause{role, clause.text, clause.words, std::move(rest), true};
  };
  switch (part) {
    case PartRole::act: return answered(Role::acting(std::nullopt), trimmed);
    case PartRole::files: {
      const auto read = items();
      if (!read.isSpecific() && read.selection.places.empty()) {
        return std::nullopt;
      }
      return answered(Role::of(Role::Kind::reference), trimmed);
    }
    case PartRole::where:
      if (!destinationIn(clause.words, 0, true)) {
        return std::nullopt;
      }
      return answered(Role::of(Role::Kind::destination), clause.words);
    case PartRole::leave:
      if (!items().isSpecific()) {
        return std::nullopt;
      }
      return answered(Role::of(Role::Kind::except), trimmed);
    case PartRole::keep:
      if (!items().isSpecific()) {
        return std::nullopt;
      }
      return answered(Role::of(Role::Kind::keep), trimmed);
    case PartRole::earlier:
    case PartRole::nothing: return answered(Role::of(Role::Kind::remark), clause.rest);
    case PartRole::place:
      if (items().selection.places.empty()) {
        return std::nullopt;
      }
      return answered(Role::of(Role::Kind::context), trimmed);
  }
  return std::nullopt;
}

bool Reader::remarkNamesFiles(const Clause::Role& role, const std::vector<Word>& words) const {
  if (role.kind != Role::Kind::remark) {
    return false;
  }
  const bool points = std::any_of(words.begin(), words.end(), [](const Word& word) {
    return isOneOf(word.lower, {"them", "those", "these"});
  });
  return points || readsAsCommand(*this, words) || readItemWords(words, {}).isSpecific();
}

bool Reader::remarkAsksForFiles(std::size_t index, const std::vector<Clause>& clauses) const {
  if (index >= clauses.size() || clauses[index].role.kind != Role::Kind::remark) {
    return false;
  }
  const auto& words = clauses[index].words;
  if (std::all_of(words.begin(), words.end(), [](const Word& word) {
        return ReaderWords::stopWords().contains(word.lower) || ReaderWords::politeWords().contains(word.lower);
      })) {
    return false;
  }
  // "in Downloads" only says where the request is about.
  if (isOneOf(words.front().lower, {"in", "on", "into", "to", "inside", "at", "under", "within"}) &&
      namesPlace(Words(words.begin() + 1, words.end()))) {
    return false;
  }
  if (remarkNamesFiles(clauses[index].role, words) || !readItemWords(words, {}).selection.places.empty()) {
    return true;
  }
  if (std::any_of(words.begin(), words.end(), [](const Word& word) {
        return isOneOf(word.lower, {"it", "them", "they", "those", "these"});
      })) {
    return true;
  }
  return destinationIn(words, 0, true).has_value();
}

std::vector<std::size_t> Reader::itemRemarkIndices(const std::vector<Clause>& clauses) const {
  std::vector<std::size_t> indices;
  for (std::size_t index = 0; index < clauses.size(); ++index) {
    if (remarkAsksForFiles(index, clauses)) {
      indices.push_back(index);
    }
  }
  return indices;
}

}  // namespace ostrin::engine
