#include "OstrinEngine/Research/LookUpRun.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Research/LookUpAnswers.hpp"
#include "OstrinEngine/Research/SourceSteps.hpp"
#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinSpec/Language/AppNames.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Language/Writing.hpp"
#include "OstrinSpec/Language/WrittenDates.hpp"
#include "OstrinSpec/Network/WorldQuestions.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

namespace ostrin::engine {
namespace {

constexpr std::array<std::string_view, 42> subjectStopWords{
    "the", "a",    "an",    "of",   "and",   "in",     "on",      "at",     "to",   "for", "s",
    "de",  "la",   "le",    "von",  "van",   "when",   "where",   "who",    "what", "he",  "she",
    "they", "it",  "his",   "her",  "their", "was",    "is",      "are",    "were", "did", "does",
    "died", "born", "now",  "today", "still", "alive", "really", "actually", "exactly"};
constexpr std::array<std::string_view, 18> passageStopWords{"the",  "and",  "was",  "were", "who", "what",
                                                            "when", "where", "how", "did",  "does", "for",
                                                            "with", "from", "its",  "his",  "her", "their"};

constexpr std::size_t subjectPrefix = 400;
constexpr std::size_t titleInSentence = 60;
constexpr std::size_t shortestParagraph = 40;
constexpr std::size_t passageLimit = 2400;
constexpr std::size_t resultsLimit = 3000;

const std::string cutMark = " \u2026(cut)";

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Case and diacritics folded away, the same in every locale.
std::string foldedForMatching(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decomposition = icu::Normalizer2::getNFDInstance(status);
  const icu::UnicodeString source =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  icu::UnicodeString split = U_SUCCESS(status) ? decomposition->normalize(source, status) : source;
  if (U_FAILURE(status)) split = source;
  icu::UnicodeString folded;
  for (std::int32_t at = 0; at < split.length();) {
    const UChar32 c = split.char32At(at);
    at += U16_LENGTH(c);
    if (u_charType(c) != U_NON_SPACING_MARK) folded += c;
  }
  folded.foldCase(U_FOLD_CASE_DEFAULT);
  std::string out;
  folded.toUTF8String(out);
  return out;
}

std::string cutTo(std::string_view text, std::size_t limit) {
  const CharacterText characters{std::string(text)};
  if (characters.count() <= limit) return std::string(text);
  return std::string(characters.prefix(limit)) + cutMark;
}

std::string quoted(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

void showCard(RunDriver& driver, const FactResult& article) {
  driver.emit(Lane::door, {EngineEvent::Kind::RichResult{0, RichResult{RichResult::Fact{article}}}});
}

std::string doesNotSay(const FactResult& article) {
  return "Wikipedia's article on " + article.title + " doesn't say.";
}

std::string dateLine(const RunDriver& driver) {
  return LookUp::dateText(std::chrono::system_clock::now(), driver.parts.locale.inEnglish(),
                          LookUp::currentTimeZone());
}

std::optional<std::int64_t> articleNumber(const JSONValue* value) {
  if (!value || !value->stringValue()) return std::nullopt;
  const std::string& text = *value->stringValue();
  std::int64_t number = 0;
  const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc{} || last != text.data() + text.size()) return std::nullopt;
  return number;
}

// Whether a subject word is found among an article's words.
bool foundAmong(const std::string& word, const std::set<std::string>& articleWords) {
  const std::size_t length = characterCount(word);
  return std::any_of(articleWords.begin(), articleWords.end(), [&](const std::string& other) {
    if (other == word) return true;
    const std::size_t otherLength = characterCount(other);
    if (length > 3 && other.starts_with(word)) return true;
    if (otherLength > 3 && word.starts_with(other)) return true;
    if (length >= 4 && otherLength >= 3) {
      return AppNames::distance(word, other) <= (length <= 4 ? 1 : 2);
    }
    return false;
  });
}

}  // namespace

std::optional<WorldQuestion> lookUpQuestion(const RunDriver& driver) {
  if (!driver.namedFiles().empty() || driver.attachment || !driver.parts.tool("look_up")) return std::nullopt;
  return WorldQuestions::tellMeAbout(RequestWords::firstLine(driver.typed));
}

std::optional<Outcome> runLookUp(RunDriver& driver, const Route& route) {
  if (!route.online || route.sources.empty() || route.sources.front() != WebSource::facts) return std::nullopt;
  const auto question = lookUpQuestion(driver);
  if (!question) return std::nullopt;
  driver.subject = question->subject;
  driver.frame = question->frame;
  const std::string& topic = question->topic;
  const auto lookUp = driver.parts.tool("look_up");

  driver.enterPhase(Phase::plan, Lane::planner);
  std::vector<PlanStep> steps{Research::planStep(*lookUp, "Search Wikipedia for " + quoted(topic), 0)};
  driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{
                                 "Look up " + quoted(topic) + " on Wikipedia and answer from its article", steps}});
  driver.enterPhase(Phase::act, Lane::binder);

  // The run shows the card of the article it answers from, not the step's.
  const bool held = driver.holdsRich;
  driver.holdsRich = true;
  std::optional<SourceStep> step;
  try {
    step = runSourceStep(driver, lookUp, {{"topic", topic}}, 0);
  } catch (...) {
    driver.holdsRich = held;
    throw;
  }
  driver.holdsRich = held;

  const auto* done = std::get_if<SourceStep::Done>(&step->outcome);
  if (!done) {
    const auto* unavailable = std::get_if<SourceStep::Unavailable>(&step->outcome);
    driver.say(unavailable ? unavailable->sentence : std::get<SourceStep::Failed>(step->outcome).sentence);
    return Outcome::unable;
  }
  static const TextPattern mayReferTo("(?i)\\bmay (?:also )?refer to\\b");
  std::vector<FactResult> kept;
  for (FactResult& article : LookUp::articles(done->result)) {
    if (article.title.ends_with("(disambiguation)")) continue;
    if (lowercased(article.description).find("topics referred to by the same term") != std::string::npos) continue;
    if (mayReferTo.find(article.summary)) continue;
    if (!LookUp::isAbout(article, question->subject)) continue;
    kept.push_back(std::move(article));
  }
  if (kept.empty()) return lookUpElsewhere(driver, *question, steps);
  return answerFromArticle(driver, *question, kept, steps);
}

Outcome answerFromArticle(RunDriver& driver, const WorldQuestion& question, const std::vector<FactResult>& articles,
                          std::vector<PlanStep>& steps) {
  const FactResult& first = articles.front();
  const Locale& locale = driver.parts.locale;
  switch (question.asks) {
    case WorldQuestion::Asks::identity:
      showCard(driver, first);
      driver.say(LookUp::identityAnswer(first, question.sentences, locale));
      return Outcome::answered;
    case WorldQuestion::Asks::age:
      if (const auto dates = LookUp::lifeDates(first.title, first.summary + "\n" + first.description,
                                               std::chrono::system_clock::now(), locale)) {
        showCard(driver, first);
        driver.say(*dates);
        return Outcome::answered;
      }
      break;
    case WorldQuestion::Asks::detail:
      break;
  }

  driver.enterPhase(Phase::compose, Lane::composer);
  if (const auto answer = answerFromArticles(driver, articles)) {
    showCard(driver, answer->first);
    driver.say(answer->second);
    return Outcome::answered;
  }

  const auto readPage = driver.parts.tool("read_page");
  if (!readPage) {
    showCard(driver, first);
    driver.say(doesNotSay(first));
    return Outcome::answered;
  }
  Research::appendStep(*readPage, "Read " + quoted(cutTo(first.title, titleInSentence)), steps);
  driver.emit(Lane::planner, {EngineEvent::Kind::PlanRevised{
                                 steps, "The article's opening does not say, so the article is read."}});
  driver.enterPhase(Phase::act, Lane::binder);
  const SourceStep step = runSourceStep(driver, readPage, {{"url", first.url}}, steps.back().index);
  const auto* done = std::get_if<SourceStep::Done>(&step.outcome);
  if (!done) {
    const auto* unavailable = std::get_if<SourceStep::Unavailable>(&step.outcome);
    showCard(driver, first);
    driver.say("Wikipedia's article on " + first.title +
               " doesn't say in its opening, and the rest of it could not be read: " +
               (unavailable ? unavailable->sentence : std::get<SourceStep::Failed>(step.outcome).sentence));
    return Outcome::partial;
  }
  std::string page;
  for (const WebText& text : Research::webTexts(done->result)) page += (page.empty() ? "" : "\n") + text.text;
  const std::string passages = LookUp::relevantPassages(page, question);
  driver.enterPhase(Phase::compose, Lane::composer);
  showCard(driver, first);
  if (passages.empty()) {
    driver.say(doesNotSay(first));
    return Outcome::answered;
  }
  FactResult fromPage = first;
  fromPage.summary = passages;
  const auto answer = answerFromArticles(driver, {fromPage});
  driver.say(answer ? answer->second : doesNotSay(first));
  return Outcome::answered;
}

std::optional<std::pair<FactResult, std::string>> answerFromArticles(RunDriver& driver,
                                                                     const std::vector<FactResult>& articles) {
  const std::vector<FactResult> asked(articles.begin(), articles.begin() + std::min<std::size_t>(3, articles.size()));
  const std::string question = RequestWords::firstLine(driver.typed);
  const std::string today = dateLine(driver);
  const Writing writing = Writing::fromLocale(driver.parts.locale);
  const JSONValue value = driver.askModelFitting(Lane::composer, [&](const Budget& budget) {
    return wikipediaAnswerInstructions(question, asked, today, budget.listing, writing);
  });
  const auto number = articleNumber(value.member("article"));
  const JSONValue* answerValue = value.member("answer");
  if (!number || *number < 1 || *number > static_cast<std::int64_t>(asked.size()) || !answerValue ||
      !answerValue->stringValue()) {
    return std::nullopt;
  }
  const std::string answer(trimmingSpacesAndLineBreaks(*answerValue->stringValue()));
  if (answer.empty()) return std::nullopt;
  const FactResult& article = asked[static_cast<std::size_t>(*number - 1)];
  if (!LookUp::yearsAllIn(answer, article.summary + " " + article.description + " " + article.title)) {
    driver.emit(Lane::verifier,
                {EngineEvent::Kind::Verified{"The answer gave a year the article does not, so it was not used.", false}});
    return std::nullopt;
  }
  return std::pair{article, WrittenDates::rewrite(answer, driver.parts.locale)};
}

Outcome lookUpElsewhere(RunDriver& driver, const WorldQuestion& question, std::vector<PlanStep>& steps) {
  const std::string note = "Wikipedia has no article on " + quoted(question.topic) + ".";
  const auto ask = [&](const std::shared_ptr<Tool>& tool, const std::string& sentence, const std::string& reason) {
    Research::appendStep(*tool, sentence, steps);
    driver.emit(Lane::planner, {EngineEvent::Kind::PlanRevised{steps, reason}});
    driver.enterPhase(Phase::act, Lane::binder);
    return runSourceStep(driver, tool, {{"query", question.topic}}, steps.back().index);
  };
  const auto failureOf = [](const SourceStep& step) {
    const auto* unavailable = std::get_if<SourceStep::Unavailable>(&step.outcome);
    return unavailable ? unavailable->sentence : std::get<SourceStep::Failed>(step.outcome).sentence;
  };

  const auto maps = driver.parts.toolForSource(WebSource::places);
  const auto web = driver.parts.toolForSource(WebSource::openWeb);
  if (question.isPlace && maps) {
    const SourceStep step = ask(maps, "Search Apple Maps for " + quoted(question.topic),
                                "Wikipedia had nothing on this, so Apple Maps is asked.");
    const auto* done = std::get_if<SourceStep::Done>(&step.outcome);
    if (!done) {
      driver.say(note + " " + failureOf(step));
      return Outcome::unable;
    }
    const RichResult::Places* found = done->result.rich ? done->result.rich->as<RichResult::Places>() : nullptr;
    if (found && !found->payload.places.empty()) {
      const PlaceResult& place = found->payload.places.front();
      std::string answer = place.name + " is at " + place.address + ".";
      if (const std::size_t more = found->payload.places.size() - 1; more > 0) {
        answer += " Apple Maps found " + std::to_string(more) + " more " + (more == 1 ? "place" : "places") +
                  " by that name, on the map.";
      }
      driver.say(answer);
      return Outcome::answered;
    }
  }
  if (!web) {
    driver.say(note);
    return Outcome::unable;
  }
  const SourceStep step = ask(web, "Search the web for " + quoted(question.topic),
                              "Wikipedia had nothing on this, so Brave Search is asked.");
  const auto* done = std::get_if<SourceStep::Done>(&step.outcome);
  if (!done) {
    driver.say(note + " " + failureOf(step));
    return Outcome::partial;
  }
  driver.enterPhase(Phase::compose, Lane::composer);
  const std::string results = cutTo(done->result.detail.value_or(done->result.digest), resultsLimit);
  ModelRequest request;
  request.purpose = "answer";
  request.instructions =
      "Answer the question in one or two short sentences from these search results only, as a knowledgeable friend "
      "would. If they do not answer it, say so plainly." +
      Writing::fromLocale(driver.parts.locale).instructions();
  request.prompt = "Today is " + dateLine(driver) + ".\n\nQuestion: " + RequestWords::firstLine(driver.typed) +
                   "\n\nSearch results:\n" + results;
  request.options.greedy = true;
  request.options.maximumResponseTokens = 200;
  driver.streamAnswer(request, false);
  return Outcome::answered;
}

namespace LookUp {

std::vector<FactResult> articles(const ToolResult& result) {
  std::vector<FactResult> found;
  for (const WebText& text : Research::webTexts(result)) {
    found.push_back(FactResult{text.title, text.description, text.part == WebText::Part::entry ? "" : text.text,
                               text.address, text.publisher, std::nullopt});
  }
  if (result.rich) {
    if (const auto* fact = result.rich->as<RichResult::Fact>()) {
      const auto same = std::find_if(found.begin(), found.end(),
                                     [&](const FactResult& article) { return article.url == fact->payload.url; });
      if (same != found.end()) {
        *same = fact->payload;
      } else {
        found.insert(found.begin(), fact->payload);
      }
    }
  }
  return found;
}

bool isAbout(const FactResult& article, std::string_view subject) {
  std::vector<std::string> subjectWords;
  for (std::string& word : RequestWords::words(foldedForMatching(subject))) {
    if (!listed(subjectStopWords, word)) subjectWords.push_back(std::move(word));
  }
  if (subjectWords.empty()) return true;
  const CharacterText opening(article.summary);
  const std::vector<std::string> found = RequestWords::words(
      foldedForMatching(article.title + " " + article.description + " " + std::string(opening.prefix(subjectPrefix))));
  const std::set<std::string> articleWords(found.begin(), found.end());
  return std::all_of(subjectWords.begin(), subjectWords.end(),
                     [&](const std::string& word) { return foundAmong(word, articleWords); });
}

bool yearsAllIn(std::string_view answer, std::string_view text) {
  static const TextPattern year("\\b(1\\d{3}|20\\d{2})\\b");
  const auto found = year.findAll(answer);
  return std::all_of(found.begin(), found.end(), [&](const TextPattern::Match& match) {
    return text.find(match.text(answer, 1)) != std::string_view::npos;
  });
}

std::string relevantPassages(std::string_view pageText, const WorldQuestion& question) {
  std::set<std::string> keys;
  for (std::string& word : RequestWords::words(question.topic + " " + replacingAll(question.frame, "{}", " "))) {
    if (characterCount(word) >= 3 && !listed(passageStopWords, word)) keys.insert(std::move(word));
  }
  struct Paragraph {
    std::string text;
    std::size_t characters = 0;
    std::size_t score = 0;
    std::size_t place = 0;
  };
  std::vector<Paragraph> paragraphs;
  std::size_t start = 0;
  while (start <= pageText.size()) {
    const std::size_t end = std::min(pageText.find('\n', start), pageText.size());
    const std::string line(trimmingSpaces(pageText.substr(start, end - start)));
    start = end + 1;
    const std::size_t characters = characterCount(line);
    if (characters <= shortestParagraph) continue;
    const std::vector<std::string> found = RequestWords::words(line);
    const std::set<std::string> words(found.begin(), found.end());
    const auto score = static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(), [&](const std::string& key) {
      return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return word.starts_with(key) || (key.starts_with(word) && characterCount(word) > 3);
      });
    }));
    paragraphs.push_back({line, characters, score, paragraphs.size()});
  }
  std::vector<Paragraph> ranked = paragraphs;
  std::stable_sort(ranked.begin(), ranked.end(), [](const Paragraph& a, const Paragraph& b) { return a.score > b.score; });
  std::vector<Paragraph> taken;
  std::size_t characters = 0;
  for (const Paragraph& paragraph : ranked) {
    if (paragraph.score == 0) continue;
    if (!taken.empty() && characters + paragraph.characters > passageLimit) continue;
    taken.push_back(paragraph);
    characters += paragraph.characters;
  }
  std::sort(taken.begin(), taken.end(), [](const Paragraph& a, const Paragraph& b) { return a.place < b.place; });
  std::string joined;
  for (const Paragraph& paragraph : taken) joined += (joined.empty() ? "" : "\n") + cutTo(paragraph.text, passageLimit);
  return joined;
}

}  // namespace LookUp

}  // namespace ostrin::engine
