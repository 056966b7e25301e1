#include "OstrinEngine/Research/ResearchRun.hpp"

#include "../PlannedRunFixtures.hpp"
#include "OstrinEngine/Driver/RunDriverRouting.hpp"
#include "OstrinEngine/Research/WebSources.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Network/FactLooking.hpp"
#include "OstrinSpec/Network/PageReading.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Changes/WriteTextFileTool.hpp"
#include "OstrinTools/Web/LookUpTool.hpp"
#include "OstrinTools/Web/ReadPageTool.hpp"
#include "OstrinTools/Web/WebSearchTool.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace ostrin::engine {
namespace {

using ResearchEvent = EngineEvent::Kind;

const Date researchReadAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17};
const Route researchRoute{"web_research", false, true, {WebSource::facts, WebSource::openWeb}, std::nullopt};

class ResearchEncyclopedia final : public FactLooking {
 public:
  std::map<std::string, std::vector<FactResult>> articles;
  std::vector<std::string> asked;
  std::vector<FactResult> lookUp(const std::string& query, std::int64_t, const std::optional<UUID>&,
                                 std::stop_token) override {
    asked.push_back(query);
    const auto found = articles.find(query);
    return found == articles.end() ? std::vector<FactResult>{} : found->second;
  }
};

class ResearchPages final : public PageReading {
 public:
  std::map<std::string, std::string> texts;
  std::vector<std::string> urls;
  PageText read(const std::string& url, std::int64_t, const std::optional<UUID>&, std::stop_token) override {
    urls.push_back(url);
    const auto found = texts.find(url);
    if (found == texts.end()) throw ToolFailure(ToolFailure::Kind::transient, "The site did not answer.");
    return PageText{url, "Page", found->second};
  }
};

class ResearchSearch final : public WebSearching {
 public:
  std::map<std::string, std::vector<WebResult>> results;
  std::vector<std::string> asked;
  std::optional<std::string> unreadyReason(std::stop_token) override { return std::nullopt; }
  std::vector<WebResult> search(const std::string& query, std::int64_t, const std::optional<UUID>&,
                                std::stop_token) override {
    asked.push_back(query);
    const auto found = results.find(query);
    return found == results.end() ? std::vector<WebResult>{} : found->second;
  }
};

FactResult researchArticle(const std::string& title, std::string summary, std::string source = "Wikipedia") {
  const std::string site = source == "Wikidata" ? "https://www.wikidata.org/wiki/" : "https://en.wikipedia.org/wiki/";
  return FactResult{title, summary, std::move(summary), site + replacingAll(title, " ", "_"), std::move(source),
                    std::nullopt};
}

ScriptedModel::Reply quoting(std::vector<std::string> sentences) {
  JSONValue::Array items;
  for (auto& sentence : sentences) items.emplace_back(std::move(sentence));
  return ScriptedModel::value(JSONValue::object({{"quotes", JSONValue(std::move(items))}}));
}

std::string researchFileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The briefs on the test's Desktop, by name.
std::vector<std::string> briefsOn(const std::string& home) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(home + "/Desktop"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A research run over services the test holds, with the real web and
// text-file tools, its one approval answered as the test says.
struct ResearchRunHarness {
  explicit ResearchRunHarness(std::string request, std::vector<ScriptedModel::Reply> script = {})
      : run(std::move(script), std::move(request)) {
    run.parts.facts = facts;
    run.parts.pages = pages;
    run.parts.web = search;
    const auto now = [] { return researchReadAt; };
    run.parts.tools = {std::make_shared<tools::LookUpTool>(3, now), std::make_shared<tools::WebSearchTool>(5),
                       std::make_shared<tools::ReadPageTool>(8000, now),
                       std::make_shared<tools::WriteTextFileTool>()};
  }
  std::optional<Outcome> go(std::vector<bool> answers = {true}) {
    run.driver();
    fakes::Watcher watcher(run, std::move(answers));
    const auto outcome = runResearch(run.driver(), researchRoute);
    events = watcher.events();
    return outcome;
  }
  std::string home() { return run.home.path(); }

  std::shared_ptr<ResearchEncyclopedia> facts = std::make_shared<ResearchEncyclopedia>();
  std::shared_ptr<ResearchPages> pages = std::make_shared<ResearchPages>();
  std::shared_ptr<ResearchSearch> search = std::make_shared<ResearchSearch>();
  DriverHarness run;
  std::vector<EngineEvent> events;
};

const std::string apolloText =
    "The Apollo program was the third United States human spaceflight program. It succeeded in landing the first "
    "humans on the Moon from 1968 to 1972.\nApollo ran from 1961 to 1972, with the first crewed flight in 1968.";

TEST(ResearchRun, SearchesReadsQuotesAndWritesTheBriefOnceAfterOneApproval) {
  ResearchRunHarness research("Write a one-page brief on the Apollo program",
                              {quoting({"It succeeded in landing the first humans on the Moon from 1968 to 1972",
                                        "Apollo was a program that landed on Mars in 1969.",
                                        "Apollo ran from 1961 to 1972, with the first crewed flight in 1968."})});
  const FactResult apollo = researchArticle("Apollo program", "The Apollo program was a NASA program.");
  research.facts->articles = {{"Apollo program", {apollo}}};
  research.pages->texts = {{apollo.url, apolloText}};

  EXPECT_EQ(research.go(), Outcome::completed);
  EXPECT_EQ(research.facts->asked, std::vector<std::string>{"Apollo program"});
  // The question calls for nothing but the open web, so the web is searched too.
  EXPECT_EQ(research.search->asked, std::vector<std::string>{"Apollo program"});
  EXPECT_EQ(research.pages->urls, std::vector<std::string>{apollo.url});
  EXPECT_EQ(research.run.model->purposes(), std::vector<std::string>{"quote Apollo program"});

  const auto& events = research.events;
  const auto chips = fakes::eventsOf<ResearchEvent::Understood>(events);
  ASSERT_EQ(chips.size(), 1u);
  EXPECT_EQ(chips[0].chips.front().label, "Research");
  const auto proposed = fakes::eventsOf<ResearchEvent::PlanProposed>(events);
  ASSERT_EQ(proposed.size(), 1u);
  std::vector<std::string> tools;
  for (const auto& step : proposed[0].steps) tools.push_back(step.tool);
  EXPECT_EQ(tools, (std::vector<std::string>{"look_up", "read_page", "read_page", "write_text_file"}));
  const auto revised = fakes::eventsOf<ResearchEvent::PlanRevised>(events);
  ASSERT_EQ(revised.size(), 1u);
  EXPECT_EQ(revised[0].reason, "The pages to read, chosen from what the searches returned.");
  std::vector<std::string> sentences;
  for (const auto& step : revised[0].steps) sentences.push_back(step.sentence);
  EXPECT_EQ(sentences, (std::vector<std::string>{"Search Wikipedia for \u201CApollo program\u201D",
                                                 "Search the web for \u201CApollo program\u201D",
                                                 "Read \u201CApollo program\u201D", "Write a text file"}));
  EXPECT_EQ(fakes::eventsOf<ResearchEvent::ApprovalRequested>(events).size(), 1u);

  std::vector<std::string> checks;
  for (const auto& verified : fakes::eventsOf<ResearchEvent::Verified>(events)) {
    EXPECT_TRUE(verified.passed) << verified.check;
    checks.push_back(verified.check);
  }
  ASSERT_FALSE(checks.empty());
  EXPECT_EQ(checks.front(), "2 quotes found word for word in 1 source");

  EXPECT_EQ(briefsOn(research.home()), std::vector<std::string>{"Brief on the Apollo program.md"});
  const std::string brief = researchFileText(research.home() + "/Desktop/Brief on the Apollo program.md");
  EXPECT_NE(brief.find("- \u201CIt succeeded in landing the first humans on the Moon from 1968 to 1972.\u201D "
                       "\u2013 Apollo program [1]"),
            std::string::npos)
      << brief;
  EXPECT_EQ(brief.find("Mars"), std::string::npos) << "a sentence the source lacks is never quoted";
  EXPECT_EQ(research.run.driver().spoken,
            "Wrote the brief to Desktop/Brief on the Apollo program.md: written, 2 quotes from 1 source, each found "
            "word for word in its source, read back and checked.\n\nThis copy of Ostrin writes documents only as "
            "text, so the brief is a Markdown file.");
  ASSERT_EQ(research.run.driver().sources.size(), 1u);
  EXPECT_EQ(research.run.driver().sources[0].site, "Wikipedia");
}

TEST(ResearchRun, MakesThreeSearchesAtMostAndSaysWhenNoSourceHadASentence) {
  ResearchRunHarness research("Write a brief comparing Rome, Athens and Sparta", {quoting({})});
  research.search->results = {{"Rome", {WebResult{"Rome today", "https://rome.example/", "A city."}}}};
  research.pages->texts = {{"https://rome.example/", "Rome is a city in Italy with many old buildings."}};

  EXPECT_EQ(research.go(), Outcome::unable);
  EXPECT_EQ(research.facts->asked, (std::vector<std::string>{"Rome", "Athens"}));
  EXPECT_EQ(research.search->asked, std::vector<std::string>{"Rome"}) << "the encyclopedia had nothing on Rome";
  EXPECT_EQ(research.pages->urls, std::vector<std::string>{"https://rome.example/"});
  EXPECT_TRUE(fakes::eventsOf<ResearchEvent::ApprovalRequested>(research.events).empty());
  EXPECT_EQ(research.run.driver().spoken,
            "Ostrin found no source with a sentence on \u201CRome\u201D and \u201CAthens\u201D and \u201CSparta\u201D, "
            "so no brief was written.");
  EXPECT_TRUE(briefsOn(research.home()).empty());
}

TEST(ResearchRun, SaysHowManyTextsWentUnquotedAtTheModelCallLimit) {
  ResearchRunHarness research("Write a brief on the Apollo program");
  research.run.parts.limits.modelCalls = 0;
  const FactResult apollo = researchArticle("Apollo program", "The Apollo program was a NASA program.");
  research.facts->articles = {{"Apollo program", {apollo}}};
  research.pages->texts = {{apollo.url, apolloText}};

  EXPECT_EQ(research.go(), Outcome::unable);
  EXPECT_TRUE(research.run.model->purposes().empty());
  const auto checks = fakes::eventsOf<ResearchEvent::Verified>(research.events);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0], (ResearchEvent::Verified{"0 quotes found word for word in 0 sources", false}));
  EXPECT_EQ(research.run.driver().spoken,
            "Ostrin found no source with a sentence on \u201Cthe Apollo program\u201D, so no brief was written. Ostrin "
            "stopped choosing quotes at its limit of 0 model calls: 1 of the 1 texts it read was not quoted.");
}

TEST(ResearchRun, WithoutTheModelQuotesOnlyEntriesAndSaysSo) {
  ResearchRunHarness research("Write a brief on the blue whale");
  const FactResult whale = researchArticle("Blue whale", "The blue whale is a marine mammal.");
  const FactResult entry = researchArticle("Blue whale", "largest animal known to have lived", "Wikidata");
  research.facts->articles = {{"blue whale", {whale, entry}}};
  research.pages->texts = {{whale.url, "The blue whale is a marine mammal and a baleen whale."}};
  research.run.driver().modelAbsence = AgentAvailability::unavailable;

  EXPECT_EQ(research.go(), Outcome::completed);
  EXPECT_TRUE(research.run.model->purposes().empty());
  const std::string& spoken = research.run.driver().spoken;
  EXPECT_TRUE(spoken.starts_with("Wrote the brief to Desktop/Brief on the blue whale.md: written, 1 quote from 1 "
                                 "source, each found word for word"))
      << spoken;
  EXPECT_NE(spoken.find("Without its on-device model Ostrin quotes only encyclopedia entries: 1 of the 2 texts it "
                        "read was not quoted."),
            std::string::npos)
      << spoken;
}

ResearchReading eiffelReading() {
  ResearchReading reading;
  reading.question = "Write a brief on the Eiffel Tower";
  reading.topics = {{"Eiffel Tower", "Eiffel Tower"}};
  reading.format = DocumentFormat::markdown;
  return reading;
}

WebText eiffelPage(const std::string& site, std::string text) {
  return WebText{"Tower facts", "https://" + site + "/tower", site, WebText::Part::page, std::move(text),
                 "2026-12-17T09:00:00Z", ""};
}

Evidence eiffelQuote(const std::string& site, std::string quote) {
  return Evidence{std::move(quote), "Eiffel Tower", "Tower facts", "https://" + site + "/tower", site,
                  WebText::Part::page, "2026-12-17T09:00:00Z", 0};
}

// The brief writer alone, over quotes the test made, its approval answered.
struct BriefHarness {
  BriefHarness() {
    run.parts.tools = {std::make_shared<tools::WriteTextFileTool>()};
  }
  Outcome write(const GatheredResearch& gathered, std::vector<bool> answers = {true}) {
    run.driver();
    fakes::Watcher watcher(run, std::move(answers));
    try {
      const Outcome outcome =
          writeBrief(run.driver(), eiffelReading(), gathered, run.parts.tools.front(), researchRoute);
      events = watcher.events();
      return outcome;
    } catch (...) {
      events = watcher.events();
      throw;
    }
  }
  DriverHarness run{{}, "Write a brief on the Eiffel Tower"};
  std::vector<EngineEvent> events;
};

TEST(ResearchRun, PutsDifferingFiguresSideBySideAndNeverOverwritesABrief) {
  BriefHarness brief;
  const std::string desktop = brief.run.home.path() + "/Desktop/";
  std::ofstream(desktop + "Brief on Eiffel Tower.md") << "mine";
  GatheredResearch gathered;
  gathered.texts = {{0, eiffelPage("one.example", "Paris has it. The tower is 330 metres tall.")},
                    {0, eiffelPage("two.example", "The tower is 324 metres tall, they say.")}};
  gathered.evidence = {eiffelQuote("one.example", "The tower is 330 metres tall."),
                       eiffelQuote("two.example", "The tower is 324 metres tall,")};
  gathered.evidence[1].quote = "The tower is 324 metres tall";
  gathered.steps = 3;

  EXPECT_EQ(brief.write(gathered), Outcome::completed);
  EXPECT_EQ(researchFileText(desktop + "Brief on Eiffel Tower.md"), "mine");
  const std::string written = researchFileText(desktop + "Brief on Eiffel Tower 2.md");
  EXPECT_NE(written.find("## Where the sources disagree"), std::string::npos) << written;
  EXPECT_NE(written.find("| \u201CThe tower is 330 metres tall.\u201D | \u201CThe tower is 324 metres tall\u201D |"),
            std::string::npos)
      << written;
  EXPECT_EQ(brief.run.driver().spoken,
            "Wrote the brief to Desktop/Brief on Eiffel Tower 2.md: written, 2 quotes from 2 sources, each found word "
            "for word in its source, read back and checked.\n\nTwo sources give different figures for one measure: "
            "both quotes are side by side in the brief.");
  const auto approvals = fakes::eventsOf<ResearchEvent::ApprovalRequested>(brief.events);
  ASSERT_EQ(approvals.size(), 1u);
}

TEST(ResearchRun, ABriefWithAQuoteNotFoundInItsSourceVouchesForNothing) {
  BriefHarness brief;
  GatheredResearch gathered;
  gathered.texts = {{0, eiffelPage("one.example", "The tower is 330 metres tall.")},
                    {0, eiffelPage("two.example", "The tower is tall.")}};
  gathered.evidence = {eiffelQuote("one.example", "The tower is 330 metres tall."),
                       eiffelQuote("two.example", "The tower is 324 metres tall.")};

  EXPECT_EQ(brief.write(gathered), Outcome::partial);
  const std::string& spoken = brief.run.driver().spoken;
  EXPECT_TRUE(spoken.starts_with("Wrote the brief to Desktop/Brief on Eiffel Tower.md: written, 2 quotes from 2 "
                                 "sources.\n\n"))
      << spoken;
  EXPECT_EQ(spoken.find("each found word for word"), std::string::npos);
  EXPECT_TRUE(spoken.ends_with("Something is not as it should be: 1 of 2 quotes found word for word in their "
                               "sources."))
      << spoken;
}

TEST(ResearchRun, WritesNothingWhenThePersonSaysNo) {
  BriefHarness brief;
  GatheredResearch gathered;
  gathered.texts = {{0, eiffelPage("one.example", "The tower is 330 metres tall.")}};
  gathered.evidence = {eiffelQuote("one.example", "The tower is 330 metres tall.")};
  EXPECT_THROW(brief.write(gathered, {false}), Stop);
  EXPECT_TRUE(briefsOn(brief.run.home.path()).empty());
}

TEST(ResearchRun, NamesTheBriefFileWithinTheNameLimits) {
  struct NameCase {
    std::vector<std::string> topics;
    std::string name;
  };
  const std::string euros(80, 'e');
  std::string wide;
  for (int k = 0; k < 80; ++k) wide += "\u20AC";
  const std::vector<NameCase> cases{
      {{"tea"}, "Brief on tea.md"},
      {{"tea", "coffee"}, "Brief on tea and coffee.md"},
      {{"tea", "coffee", "cocoa"}, "Brief on tea, coffee, cocoa.md"},
      {{"AC/DC: live"}, "Brief on AC DC  live.md"},
      {{"tea\tand\x07 cake"}, "Brief on teaand cake.md"},
      {{euros}, "Brief on " + euros.substr(0, 71) + ".md"},
  };
  for (const auto& c : cases) {
    ResearchReading reading;
    for (const auto& topic : c.topics) reading.topics.push_back({topic, topic});
    EXPECT_EQ(Research::briefFileName(reading, "md"), c.name);
  }
  ResearchReading reading;
  reading.topics = {{wide, wide}};
  const std::string name = Research::briefFileName(reading, "pdf");
  EXPECT_LE(name.size(), 204u) << "the stem stays within 200 bytes";
  EXPECT_TRUE(name.starts_with("Brief on \u20AC"));
  EXPECT_TRUE(name.ends_with("\u20AC.pdf")) << "cut at a character's start";
}

Candidate pageCandidate(const std::string& address, WebText::Part part, bool opens = true) {
  return Candidate{WebText{"Title " + address, address, "site", part, "", "", ""}, opens};
}

TEST(ResearchRun, ChoosesSixPagesAtMostOpeningsFirst) {
  ResearchReading one;
  one.topics = {{"tea", "tea"}};
  std::vector<Candidate> teaFound;
  for (int k = 0; k < 5; ++k) teaFound.push_back(pageCandidate("https://p" + std::to_string(k), WebText::Part::page));
  for (int k = 0; k < 3; ++k)
    teaFound.push_back(pageCandidate("https://o" + std::to_string(k), WebText::Part::opening));
  teaFound.push_back(pageCandidate("https://e", WebText::Part::entry, false));
  std::vector<std::string> chosen;
  for (const auto& [topic, page] : Research::choosePages(one, {teaFound}, {})) chosen.push_back(page.text.address);
  EXPECT_EQ(chosen, (std::vector<std::string>{"https://o0", "https://o1", "https://p0", "https://p1"}));

  ResearchReading three;
  three.topics = {{"tea", "tea"}, {"coffee", "coffee"}, {"cocoa", "cocoa"}};
  three.compares = true;
  const std::vector<std::vector<Candidate>> found{
      {pageCandidate("https://shared", WebText::Part::page), pageCandidate("https://tea", WebText::Part::opening)},
      {pageCandidate("https://shared", WebText::Part::page), pageCandidate("https://coffee-page", WebText::Part::page),
       pageCandidate("https://coffee", WebText::Part::opening)},
      {pageCandidate("https://cocoa-page", WebText::Part::page), pageCandidate("https://cocoa", WebText::Part::opening)}};
  chosen.clear();
  for (const auto& [topic, page] : Research::choosePages(three, found, {}))
    chosen.push_back(std::to_string(topic) + " " + page.text.address);
  EXPECT_EQ(chosen, (std::vector<std::string>{"0 https://tea", "0 https://shared", "1 https://coffee",
                                              "1 https://coffee-page", "2 https://cocoa", "2 https://cocoa-page"}));
}

TEST(ResearchRun, WeatherAndPlacesAreNoResearchTopics) {
  struct SourcesCase {
    std::string request;
    std::vector<WebSource> sources;
  };
  const std::vector<SourcesCase> cases{
      {"weather in paris tomorrow", {WebSource::weather, WebSource::openWeb}},
      {"weather for my oven", {WebSource::openWeb}},
      {"is there a pharmacy nearby", {WebSource::places, WebSource::openWeb}},
      {"who invented the telephone", {WebSource::facts, WebSource::openWeb}},
      {"what is the latest news", {WebSource::openWeb}},
      {"google the best laptops", {WebSource::openWeb}},
      {"lovely", {WebSource::openWeb}},
  };
  for (const auto& c : cases) EXPECT_EQ(sourcesNeeded(c.request), c.sources) << c.request;

  DriverHarness weather({}, "Write a brief on the weather in Lisbon");
  weather.parts.tools = {std::make_shared<tools::LookUpTool>(3, [] { return researchReadAt; })};
  EXPECT_FALSE(researchReading(weather.driver()).has_value());
  DriverHarness apollo({}, "Write a brief on the Apollo program");
  EXPECT_TRUE(researchReading(apollo.driver()).has_value());
}

}  // namespace
}  // namespace ostrin::engine
