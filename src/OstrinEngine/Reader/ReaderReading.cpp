#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinEngine/Reader/WholeNumber.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>

namespace ostrin::engine {

std::optional<RequestClauses> readRequestClauses(const Reader& reader, std::string_view request) {
  // "My Desktop is a mess, so could you tidy it" asks to tidy it; the
  // sentence before ", so" only sets the scene.
  static const TextPattern chattyLeadIn(R"(^[^.?!\n]*?,\s*so\s+(?=(?:could|can|would|will)\s+you\b|please\b|just\b))",
                                        TextPattern::Case::insensitive);
  const auto rewritten = Reader::rewriteShorthand(chattyLeadIn.replacingFirst(request, ""));
  auto split = Reader::splitSaysText(rewritten);
  std::vector<Reader::Clause> clauses;
  for (const auto& sentence : ReaderWords::sentences(split.instructions)) {
    auto read = reader.clauses(sentence);
    clauses.insert(clauses.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  }
  const bool asksSomething = std::any_of(clauses.begin(), clauses.end(), [](const Reader::Clause& clause) {
    using Kind = Reader::Clause::Role::Kind;
    switch (clause.role.kind) {
      case Kind::act:
      case Kind::read:
      case Kind::question: return true;
      case Kind::keep:
      case Kind::except:
      case Kind::destination:
      case Kind::context:
      case Kind::reference:
      case Kind::remark: return false;
    }
    return false;
  });
  if (!asksSomething) {
    return std::nullopt;
  }
  return RequestClauses{std::move(clauses), std::move(split.says)};
}

bool readsAsCommand(const Reader& reader, const std::vector<Word>& words) {
  if (words.size() < 2 || !reader.startsWithUnknownWord(words)) {
    return false;
  }
  const auto object = std::find_if(words.begin() + 1, words.end(),
                                   [](const Word& word) { return !ReaderWords::particles().contains(word.lower); });
  if (object == words.end()) {
    return false;
  }
  return ReaderWords::determiners().contains(object->lower) || wholeNumber(object->lower) ||
         ReaderWords::numberWords().contains(object->lower);
}

}  // namespace ostrin::engine
