#include "OstrinEngine/Research/LookUpRun.hpp"

#include "../PlannedRunFixtures.hpp"
#include "OstrinEngine/Research/SourceSteps.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Network/FactLooking.hpp"
#include "OstrinSpec/Network/PageReading.hpp"
#include "OstrinSpec/Network/PlaceFinding.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"
#include "OstrinSpec/Personal/PlaceArea.hpp"
#include "OstrinTools/Web/LookUpTool.hpp"
#include "OstrinTools/Web/PlacesTool.hpp"
#include "OstrinTools/Web/ReadPageTool.hpp"
#include "OstrinTools/Web/WebSearchTool.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using EventKind = EngineEvent::Kind;
using fakes::eventsOf;

const Date lookUpReadAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17};
const Route lookUpRoute{"web_research", false, true, {WebSource::facts, WebSource::places, WebSource::openWeb},
                        std::nullopt};

class HeldEncyclopedia final : public FactLooking {
 public:
  std::vector<FactResult> facts;
  std::vector<std::string> asked;
  std::vector<FactResult> lookUp(const std::string& query, std::int64_t, const std::optional<UUID>&,
                                 std::stop_token) override {
    asked.push_back(query);
    return facts;
  }
};

class HeldArticlePages final : public PageReading {
 public:
  std::string text;
  std::vector<std::string> urls;
  PageText read(const std::string& url, std::int64_t, const std::optional<UUID>&, std::stop_token) override {
    urls.push_back(url);
    return PageText{url, "Article", text};
  }
};

class HeldMap final : public PlaceFinding {
 public:
  std::optional<ToolFailure> failure;
  std::vector<PlaceResult> found;
  std::vector<PlaceResult> places(const std::string&, std::int64_t, const std::optional<UUID>&,
                                  std::stop_token) override {
    return found;
  }
  PlacesFound placesFound(const std::string& query, std::int64_t, const std::optional<UUID>&,
                          std::stop_token) override {
    if (failure) throw *failure;
    return PlacesFound{query, std::nullopt, found, std::nullopt};
  }
  std::optional<PlaceArea> area(const std::string&, const std::optional<UUID>&, std::stop_token) override {
    return std::nullopt;
  }
};

class HeldSearch final : public WebSearching {
 public:
  std::vector<WebResult> results;
  std::optional<std::string> unreadyReason(std::stop_token) override { return std::nullopt; }
  std::vector<WebResult> search(const std::string&, std::int64_t, const std::optional<UUID>&,
                                std::stop_token) override {
    return results;
  }
};

FactResult encyclopediaArticle(std::string title, std::string description, std::string summary) {
  std::string url = "https://en.wikipedia.org/wiki/" + replacingAll(title, " ", "_");
  return FactResult{std::move(title), std::move(description), std::move(summary), std::move(url), "Wikipedia",
                    std::nullopt};
}

// A run of the look-up with the web tools over services the test holds.
struct LookUpRunHarness {
  explicit LookUpRunHarness(std::string request, std::vector<ScriptedModel::Reply> script = {})
      : run(std::move(script), std::move(request)) {
    run.parts.facts = facts;
    run.parts.pages = pages;
    run.parts.places = map;
    run.parts.web = search;
    const auto now = [] { return lookUpReadAt; };
    run.parts.tools = {std::make_shared<tools::PlacesTool>(6), std::make_shared<tools::LookUpTool>(3, now),
                       std::make_shared<tools::WebSearchTool>(5), std::make_shared<tools::ReadPageTool>(8000, now)};
  }
  std::optional<Outcome> go() { return runLookUp(run.driver(), lookUpRoute); }

  std::shared_ptr<HeldEncyclopedia> facts = std::make_shared<HeldEncyclopedia>();
  std::shared_ptr<HeldArticlePages> pages = std::make_shared<HeldArticlePages>();
  std::shared_ptr<HeldMap> map = std::make_shared<HeldMap>();
  std::shared_ptr<HeldSearch> search = std::make_shared<HeldSearch>();
  DriverHarness run;
};

ScriptedModel::Reply articleAnswer(std::string article, std::string answer) {
  return ScriptedModel::value(JSONValue::object({{"article", std::move(article)}, {"answer", std::move(answer)}}));
}

TEST(LookUpRun, AnswersWhoSomebodyIsByCodeWithTheArticlesCard) {
  LookUpRunHarness lookUp("Who is Ada Lovelace?");
  const FactResult ada = encyclopediaArticle(
      "Ada Lovelace", "English mathematician",
      "Augusta Ada King, Countess of Lovelace (/\u02C8l\u028Cvle\u026As/; 10 December 1815 \u2013 27 November 1852) was "
      "an English mathematician. She wrote the first program. She died young.");
  lookUp.facts->facts = {encyclopediaArticle("Lovelace (disambiguation)", "", "Lovelace may refer to:"), ada};
  EXPECT_EQ(lookUp.go(), Outcome::answered);
  auto& driver = lookUp.run.driver();
  EXPECT_EQ(driver.spoken,
            "Augusta Ada King, Countess of Lovelace (December 10, 1815 \u2013 November 27, 1852) was an English "
            "mathematician. She wrote the first program.");
  EXPECT_EQ(driver.subject, "Ada Lovelace");
  EXPECT_EQ(lookUp.facts->asked, std::vector<std::string>{"Ada Lovelace"});
  EXPECT_TRUE(lookUp.run.model->purposes().empty());
  const auto events = lookUp.run.events();
  const auto proposed = eventsOf<EventKind::PlanProposed>(events);
  ASSERT_EQ(proposed.size(), 1u);
  EXPECT_EQ(proposed[0].approach, "Look up \u201CAda Lovelace\u201D on Wikipedia and answer from its article");
  ASSERT_EQ(proposed[0].steps.size(), 1u);
  EXPECT_EQ(proposed[0].steps[0].sentence, "Search Wikipedia for \u201CAda Lovelace\u201D");
  // Only the run's own card shows: the one of the article it answered from.
  const auto cards = eventsOf<EventKind::RichResult>(events);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].result.as<RichResult::Fact>()->payload.title, "Ada Lovelace");
}

TEST(LookUpRun, AWorldQuestionIsRoutedToItAndAnsweredWithoutAskingTheModel) {
  LookUpRunHarness lookUp("who is Ada Lovelace");
  lookUp.facts->facts = {encyclopediaArticle("Ada Lovelace", "English mathematician",
                                             "Ada Lovelace was an English mathematician.")};
  EXPECT_EQ(lookUp.run.driver().dispatch(), Outcome::answered);
  EXPECT_EQ(lookUp.run.driver().spoken, "Ada Lovelace was an English mathematician.");
  EXPECT_TRUE(lookUp.run.model->purposes().empty());
}

TEST(LookUpRun, AnswersHowOldByCodeFromTheLifeDatesOfTheOpening) {
  LookUpRunHarness lookUp("How old was Einstein when he died?");
  lookUp.facts->facts = {encyclopediaArticle(
      "Albert Einstein", "German-born physicist (1879\u20131955)",
      "Albert Einstein (14 March 1879 \u2013 18 April 1955) was a German-born theoretical physicist.")};
  EXPECT_EQ(lookUp.go(), Outcome::answered);
  EXPECT_EQ(lookUp.run.driver().spoken,
            "Albert Einstein lived from March 14, 1879 to April 18, 1955, and died at 76.");
  EXPECT_TRUE(lookUp.run.model->purposes().empty());
}

TEST(LookUpRun, ReadsTheArticleWhenTheModelsAnswerNamesAYearTheOpeningLacks) {
  LookUpRunHarness lookUp("When was the Eiffel Tower built",
                          {articleAnswer("1", "It was built in 1887."), articleAnswer("1", "It was built from 1887 to 1889.")});
  lookUp.facts->facts = {encyclopediaArticle("Eiffel Tower", "Tower in Paris, France",
                                             "The Eiffel Tower is a wrought-iron lattice tower in Paris.")};
  lookUp.pages->text =
      "Short line.\n"
      "The tower was built between 1887 and 1889 as the entrance arch of the World's Fair.\n"
      "Nothing here is about the question at all, only about the colours of paint used.\n";
  EXPECT_EQ(lookUp.go(), Outcome::answered);
  EXPECT_EQ(lookUp.run.driver().spoken, "It was built from 1887 to 1889.");
  EXPECT_EQ(lookUp.pages->urls, std::vector<std::string>{"https://en.wikipedia.org/wiki/Eiffel_Tower"});
  EXPECT_EQ(lookUp.run.model->purposes(), (std::vector<std::string>{"answer from articles", "answer from articles"}));
  const auto events = lookUp.run.events();
  const auto checks = eventsOf<EventKind::Verified>(events);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].check, "The answer gave a year the article does not, so it was not used.");
  EXPECT_FALSE(checks[0].passed);
  const auto revised = eventsOf<EventKind::PlanRevised>(events);
  ASSERT_EQ(revised.size(), 1u);
  EXPECT_EQ(revised[0].reason, "The article's opening does not say, so the article is read.");
  ASSERT_EQ(revised[0].steps.size(), 2u);
  EXPECT_EQ(revised[0].steps[1].sentence, "Read \u201CEiffel Tower\u201D");
}

TEST(LookUpRun, APlaceTheEncyclopediaLacksGoesToTheMapWhichSaysItIsNotSetUp) {
  LookUpRunHarness lookUp("Where is Quillfeather Lane");
  lookUp.facts->facts = {encyclopediaArticle("Quill", "Topics referred to by the same term", "")};
  lookUp.map->failure = ToolFailure(ToolFailure::Kind::unavailable,
                                    "Maps are not part of this copy of Ostrin. Nothing was sent.");
  EXPECT_EQ(lookUp.go(), Outcome::unable);
  EXPECT_EQ(lookUp.run.driver().spoken,
            "Wikipedia has no article on \u201CQuillfeather Lane\u201D. Maps are not part of this copy of Ostrin. "
            "Nothing was sent.");
  const auto revised = eventsOf<EventKind::PlanRevised>(lookUp.run.events());
  ASSERT_EQ(revised.size(), 1u);
  EXPECT_EQ(revised[0].reason, "Wikipedia had nothing on this, so Apple Maps is asked.");
}

TEST(LookUpRun, APlaceTheMapFindsIsToldWithHowManyMoreItFound) {
  struct MapCase {
    std::size_t places;
    std::string said;
  };
  const std::vector<MapCase> cases{
      {1, "Quillfeather Lane is at 1 Quill Road, Leeds."},
      {2, "Quillfeather Lane is at 1 Quill Road, Leeds. Apple Maps found 1 more place by that name, on the map."},
      {3, "Quillfeather Lane is at 1 Quill Road, Leeds. Apple Maps found 2 more places by that name, on the map."},
  };
  for (const MapCase& c : cases) {
    LookUpRunHarness lookUp("Where is Quillfeather Lane");
    for (std::size_t i = 0; i < c.places; ++i) {
      PlaceResult place;
      place.name = "Quillfeather Lane";
      place.address = "1 Quill Road, Leeds";
      lookUp.map->found.push_back(place);
    }
    EXPECT_EQ(lookUp.go(), Outcome::answered);
    EXPECT_EQ(lookUp.run.driver().spoken, c.said);
    // The card is the one the map step showed.
    const auto cards = eventsOf<EventKind::RichResult>(lookUp.run.events());
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].result.as<RichResult::Places>()->payload.places.size(), c.places);
  }
}

TEST(LookUpRun, AnythingElseTheEncyclopediaLacksIsAnsweredFromAWebSearch) {
  LookUpRunHarness lookUp("Who is Wren Halloway", {ScriptedModel::streaming({"Wren Halloway is ", "a potter."})});
  lookUp.search->results = {{"Wren Halloway, potter", "https://wren.example/", "A potter in Leeds."}};
  EXPECT_EQ(lookUp.go(), Outcome::answered);
  EXPECT_EQ(lookUp.run.driver().spoken, "Wren Halloway is a potter.");
  EXPECT_EQ(lookUp.run.model->purposes(), std::vector<std::string>{"answer"});
  const auto revised = eventsOf<EventKind::PlanRevised>(lookUp.run.events());
  ASSERT_EQ(revised.size(), 1u);
  EXPECT_EQ(revised[0].reason, "Wikipedia had nothing on this, so Brave Search is asked.");
}

TEST(LookUpRun, APlaceTheMapDoesNotFindGoesOnToTheWebAndAFailedWebSearchEndsPartial) {
  LookUpRunHarness lookUp("Where is Quillfeather Lane", {ScriptedModel::streaming({"It is in Leeds."})});
  lookUp.search->results = {{"Quillfeather Lane, Leeds", "https://lane.example/", "A lane in Leeds."}};
  EXPECT_EQ(lookUp.go(), Outcome::answered);
  const auto revised = eventsOf<EventKind::PlanRevised>(lookUp.run.events());
  ASSERT_EQ(revised.size(), 2u);
  std::vector<std::string> tools;
  for (const PlanStep& step : revised[1].steps) tools.push_back(step.tool);
  EXPECT_EQ(tools, (std::vector<std::string>{"look_up", "find_places", "web_search"}));

  LookUpRunHarness failing("Who is Wren Halloway");
  failing.run.parts.web = nullptr;
  EXPECT_EQ(failing.go(), Outcome::partial);
  EXPECT_TRUE(failing.run.driver().spoken.starts_with("Wikipedia has no article on \u201CWren Halloway\u201D. "))
      << failing.run.driver().spoken;
}

TEST(LookUpRun, HandsTheModelAtMost3000CharactersOfSearchResults) {
  for (const std::size_t length : {std::size_t{100}, std::size_t{5000}}) {
    LookUpRunHarness lookUp("Who is Wren Halloway", {ScriptedModel::streaming({"A potter."})});
    lookUp.search->results = {{"Wren", "https://wren.example/", std::string(length, 'w')}};
    EXPECT_EQ(lookUp.go(), Outcome::answered);
    const auto requests = lookUp.run.model->requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& prompt = requests[0].prompt;
    EXPECT_TRUE(prompt.starts_with("Today is ")) << prompt;
    const std::string marker = "\n\nSearch results:\n";
    const std::string results = prompt.substr(prompt.find(marker) + marker.size());
    EXPECT_EQ(results.ends_with(" \u2026(cut)"), length > 3000) << length;
    EXPECT_LE(results.size(), 3000u + std::string(" \u2026(cut)").size());
    EXPECT_TRUE(requests[0].instructions.starts_with(
        "Answer the question in one or two short sentences from these search results only"));
  }
}

TEST(LookUpRun, SaysTheEncyclopediaHasNothingWhenNoOtherSourceIsThere) {
  LookUpRunHarness lookUp("Who is Wren Halloway");
  lookUp.run.parts.tools = {std::make_shared<tools::LookUpTool>(3, [] { return lookUpReadAt; })};
  EXPECT_EQ(lookUp.go(), Outcome::unable);
  EXPECT_EQ(lookUp.run.driver().spoken, "Wikipedia has no article on \u201CWren Halloway\u201D.");
}

TEST(LookUpRun, LeavesRequestsThatAreNotForIt) {
  LookUpRunHarness notAQuestion("move the PDFs to Documents");
  EXPECT_EQ(notAQuestion.go(), std::nullopt);
  LookUpRunHarness offline("Who is Ada Lovelace");
  EXPECT_EQ(runLookUp(offline.run.driver(), Route{"web_research", false, false, {WebSource::facts}, std::nullopt}),
            std::nullopt);
  LookUpRunHarness webFirst("Who is Ada Lovelace");
  EXPECT_EQ(runLookUp(webFirst.run.driver(), Route{"web_research", false, true, {WebSource::openWeb}, std::nullopt}),
            std::nullopt);
  EXPECT_TRUE(offline.facts->asked.empty());
  EXPECT_TRUE(webFirst.run.events().empty());
}

TEST(LookUpRun, KeepsArticlesThatNameTheSubjectAllowingSmallMisspellings) {
  struct AboutCase {
    std::string subject;
    bool about;
  };
  const FactResult curie = encyclopediaArticle("Marie Curie", "Polish-French physicist and chemist",
                                               "Marie Salomea Sk\u0142odowska-Curie was a physicist.");
  const std::vector<AboutCase> cases{
      {"Marie Curie", true},   {"marie CURIE", true},     {"Mary Curie", false}, {"Marie Cure", true},
      {"Pierre Curie", false}, {"the who", true},         {"Sklodowska", true},  {"Cu", false},
      {"physic", true},        {"Marie Curie's cat", false},
  };
  for (const AboutCase& c : cases) EXPECT_EQ(LookUp::isAbout(curie, c.subject), c.about) << c.subject;
}

TEST(LookUpRun, ChecksYearsAndChoosesTheParagraphsThatHoldTheQuestionsWords) {
  EXPECT_TRUE(LookUp::yearsAllIn("It opened in 1889.", "opened 31 March 1889"));
  EXPECT_FALSE(LookUp::yearsAllIn("It opened in 1889 and closed in 2101 or 1999.", "opened 1889"));
  EXPECT_TRUE(LookUp::yearsAllIn("No year at all, just 999 and 3000.", ""));

  const WorldQuestion question{"Eiffel Tower", "the Eiffel Tower", "When was {} built", WorldQuestion::Asks::detail, 2,
                               false};
  const std::string page =
      "Too short to count, tower.\n"
      "  The Eiffel Tower was built by the company of Gustave Eiffel for the fair.  \n"
      "A paragraph about painting the structure every seven years, without the words.\n"
      "Visitors climb the tower by stairs or lifts to the top platform for the view.\n";
  EXPECT_EQ(LookUp::relevantPassages(page, question),
            "The Eiffel Tower was built by the company of Gustave Eiffel for the fair.\n"
            "Visitors climb the tower by stairs or lifts to the top platform for the view.");
  // A paragraph that would pass the limit is passed over for the next; one
  // longer than the limit is taken alone, and cut.
  const std::string huge = "The tower " + std::string(2500, 'x');
  EXPECT_EQ(LookUp::relevantPassages(huge + "\nThe tower was built in a hurry by many workers over years.", question),
            "The tower was built in a hurry by many workers over years.");
  EXPECT_EQ(LookUp::relevantPassages(huge + "\nA line about something else entirely, long enough to count.", question),
            "The tower " + std::string(2390, 'x') + " \u2026(cut)");
}

}  // namespace
}  // namespace ostrin::engine
