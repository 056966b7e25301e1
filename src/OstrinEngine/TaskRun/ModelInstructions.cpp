#include "OstrinEngine/TaskRun/ModelInstructions.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Network/FactResult.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Decisions/Question.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Language/Writing.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

const std::vector<std::string>& dateWords() {
  static const std::vector<std::string> words{"today", "tomorrow", "yesterday", "date",     "day",    "days",   "week*",
                                              "month*", "year*",   "old",       "age",      "ago",    "since",  "until",
                                              "till",   "birthday", "christmas", "now",     "current*"};
  return words;
}

// Every match of the pattern, left to right, as the matched texts.
std::vector<std::string_view> allMatches(const TextPattern& pattern, std::string_view text) {
  std::vector<std::string_view> found;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const auto match = pattern.find(text.substr(offset));
    if (!match) break;
    const auto& range = *match->group(0);
    if (range.end == range.start) break;
    found.push_back(text.substr(offset + range.start, range.end - range.start));
    offset += range.end;
  }
  return found;
}

const TextPattern& digitRuns() {
  static const TextPattern pattern("\\d+");
  return pattern;
}

std::string cutToCharacters(std::string_view text, std::int64_t limit) {
  const CharacterText characters{std::string(text)};
  if (static_cast<std::int64_t>(characters.count()) <= limit) return std::string(text);
  const std::size_t kept = limit < 1 ? 0 : static_cast<std::size_t>(limit);
  return std::string(characters.prefix(kept)) + " \u2026(cut)";
}

}  // namespace

ModelRequest chatInstructions(std::string_view request, std::string_view today, const Writing& writing) {
  std::string instructions =
      "You are Ostrin, an agent on this Mac. On this Mac you find, sort, move and tidy the person's files, change its "
      "settings, open and quit apps, check its storage and health, draft mail and notes, keep the calendar and look "
      "things up, each when asked; never say you can't access their files, data or Mac. Reply to the message directly "
      "and naturally, like a knowledgeable friend: no greeting, no exclamation marks. Keep it short: a sentence or two "
      "for a simple question; for advice, a plan or a how-to, three to six short lines, one point on each, that name "
      "what they are about. Asked to write something, such as a poem, a message or a letter, write it in full, ready "
      "to use: a short poem has four to eight lines. In anything you write for the person, use only the facts about "
      "them that they gave: never make up their job, experience, skills, names, dates or numbers, and never sign it "
      "as Ostrin or mention Ostrin in it. Speak to the person as you. Answer from what you know, public figures "
      "included. If you are not sure of a fact, say so in a few words, and never make up a figure, a measurement, a "
      "specification, a product or a place. Never claim to have looked at, opened or changed anything. Never state "
      "today's weather or the temperature outside, a price today or the time now: you cannot see them. Never offer "
      "to do what you cannot do here: buy, book, order, call, compare offers or search the web. Start with a capital "
      "letter.";
  if (RequestWords::hasWord(request, dateWords())) instructions += " Today is " + std::string(today) + ".";
  instructions += writing.instructions();
  return {"answer", std::move(instructions), std::string(request), std::nullopt, {false, std::nullopt, 800}};
}

bool isExplainQuestion(std::string_view request) {
  static const TextPattern pattern(
      "^(?:(?:can|could)\\s+you\\s+)?(?:please\\s+)?(?:explain\\s+(?:to\\s+me\\s+)?)?how\\s+(?:does|do|did)\\s+.+\\s+"
      "(?:work|works|function)$|^.+\\s+explained$|^(?:(?:can|could)\\s+you\\s+)?(?:please\\s+)?explain\\s+(?:to\\s+"
      "me\\s+)?how\\s+.+\\s+works?$");
  const std::string line = lowercased(RequestWords::firstLine(request));
  std::string_view trimmed = line;
  const auto isTrimmed = [](char c) { return c == ' ' || c == '?' || c == '!' || c == '.'; };
  while (!trimmed.empty() && isTrimmed(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && isTrimmed(trimmed.back())) trimmed.remove_suffix(1);
  return pattern.find(trimmed).has_value();
}

ModelRequest explainInstructions(std::string_view request, const Writing& writing) {
  std::string instructions =
      "You are Ostrin, an agent on this Mac. Explain how the thing asked about works, as a knowledgeable friend "
      "would, in four or five short, plain sentences: what it does, then how, naming the parts that do the work and "
      "what each one does to what passes through it, in plain physical terms, in the order it happens, each sentence "
      "adding something new. Be correct: say only what you are sure of, and leave out any figure or claim you are "
      "not sure of rather than guess. Get the direction right where something is moved: what heats a room takes heat "
      "from outside and gives it off inside. No lists, no headings, no greeting.\n\n"
      "For example, asked how a microwave oven works: A microwave oven heats food by making the water in it move. A "
      "part called a magnetron turns electricity into microwaves, and a metal channel guides them into the cooking "
      "box. The waves bounce off the metal walls and pass into the food, where they make water molecules turn back "
      "and forth very fast, and that motion is heat. The turntable keeps the food moving so it heats more evenly, and "
      "the metal mesh in the door keeps the waves inside.";
  instructions += writing.instructions();
  return {"explain", std::move(instructions), std::string(request), std::nullopt, {true, std::nullopt, 300}};
}

std::string dropUnaskedFigures(std::string_view answer, std::string_view request) {
  std::set<std::string_view> asked;
  for (const auto figure : allMatches(digitRuns(), request)) asked.insert(figure);
  std::string flat(answer);
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  // The sentences: a run of characters other than ".!?" and the marks that end it.
  std::vector<std::string_view> sentences;
  const auto isMark = [](char c) { return c == '.' || c == '!' || c == '?'; };
  std::size_t i = 0;
  while (i < flat.size()) {
    if (isMark(flat[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < flat.size() && !isMark(flat[i])) ++i;
    while (i < flat.size() && isMark(flat[i])) ++i;
    std::string_view sentence = std::string_view(flat).substr(start, i - start);
    while (!sentence.empty() && sentence.front() == ' ') sentence.remove_prefix(1);
    while (!sentence.empty() && sentence.back() == ' ') sentence.remove_suffix(1);
    if (!sentence.empty()) sentences.push_back(sentence);
  }
  std::vector<std::string_view> kept;
  for (const auto sentence : sentences) {
    const auto figures = allMatches(digitRuns(), sentence);
    const bool onlyAsked =
        std::all_of(figures.begin(), figures.end(), [&](std::string_view figure) { return asked.contains(figure); });
    if (onlyAsked && sentence.find("\u00B0") == std::string_view::npos && sentence.find('%') == std::string_view::npos) {
      kept.push_back(sentence);
    }
  }
  if (kept.empty() || kept.size() == sentences.size()) return std::string(answer);
  std::string joined;
  for (const auto sentence : kept) {
    if (!joined.empty()) joined += ' ';
    joined += sentence;
  }
  return joined;
}

ModelRequest requestSorterInstructions(const ChoiceQuestion& question, std::string_view request) {
  std::string options;
  std::vector<std::string> names;
  for (const auto& option : question.options) {
    if (!options.empty()) options += '\n';
    options += option.name + ": " + option.criterion;
    names.push_back(option.name);
  }
  Schema schema = Schema::object(
      "Routing", {Schema::Field{question.id, "The one option that fits the request", Schema::choice(names), false}});
  return {"route",
          "You sort requests made to an agent on a Mac. " + question.instructions + " Answer with exactly one option.",
          "Options:\n" + options + "\n\nRequest: " + std::string(request), std::move(schema),
          {true, std::nullopt, 60}};
}

std::string articleBlock(std::size_t index, const FactResult& article, std::int64_t limit) {
  std::string block = "Article " + std::to_string(index + 1) + ": " + article.title;
  if (!article.description.empty()) block += " (" + article.description + ")";
  block += '\n';
  return block + cutToCharacters(article.summary.empty() ? article.description : article.summary, limit);
}

ModelRequest wikipediaAnswerInstructions(std::string_view question, const std::vector<FactResult>& articles,
                                         std::string_view today, std::int64_t budget, const Writing& writing) {
  const auto count = static_cast<std::int64_t>(std::max<std::size_t>(articles.size(), 1));
  const std::int64_t limit = std::clamp<std::int64_t>(budget / count, 600, 1400);
  std::string blocks;
  std::vector<std::string> choices;
  for (std::size_t i = 0; i < articles.size(); ++i) {
    if (i > 0) blocks += "\n\n";
    blocks += articleBlock(i, articles[i], limit);
    choices.push_back(std::to_string(i + 1));
  }
  choices.emplace_back("none");
  Schema schema = Schema::object(
      "Answer",
      {Schema::Field{"article", "The article that answers the question, or none", Schema::choice(choices), false},
       Schema::Field{"answer", "The answer in one short sentence, or nothing when no article answers it",
                     Schema::string(), false}});
  std::string instructions =
      "You answer a question from Wikipedia articles, using only what they say. Choose the article that answers it, "
      "then give the answer in one short sentence that states it plainly and adds nothing the question did not ask, "
      "as a knowledgeable friend would. Use today's date for anything about now. If no article answers it, choose "
      "none.";
  instructions += writing.instructions();
  std::string prompt = "Today is " + std::string(today) + ".\n\nQuestion: " + std::string(question) + "\n\n" + blocks;
  return {"answer from articles", std::move(instructions), std::move(prompt), std::move(schema),
          {true, std::nullopt, 160}};
}

std::string modelErrorText(const ModelError& error) {
  struct Sentence {
    std::string operator()(const ModelError::Unavailable& c) const {
      return "The on-device model is not available: " + c.text;
    }
    std::string operator()(const ModelError::ContextExceeded&) const {
      return "That was more text than the on-device model can take in at once.";
    }
    std::string operator()(const ModelError::Refused&) const { return "The on-device model declined this request."; }
    std::string operator()(const ModelError::Guardrail&) const { return "The on-device model declined this request."; }
    std::string operator()(const ModelError::Malformed&) const {
      return "The on-device model returned something unusable.";
    }
    std::string operator()(const ModelError::Truncated&) const {
      return "The on-device model's answer was cut off before it was finished.";
    }
    std::string operator()(const ModelError::Other&) const {
      return "The on-device model returned something unusable.";
    }
    std::string operator()(const ModelError::RateLimited&) const {
      return "The on-device model is busy. Try again in a moment.";
    }
  };
  return std::visit(Sentence{}, error.kind());
}

const std::array<std::string, 4>& riskLevelLabels() {
  static const std::array<std::string, 4> labels{"Read only", "Creates something new", "Changes existing things",
                                                 "Deletes or sends"};
  return labels;
}

}  // namespace ostrin::engine
