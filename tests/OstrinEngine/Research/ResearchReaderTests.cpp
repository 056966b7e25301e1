#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Research/ResearchReader.hpp"
#include "OstrinEngine/Research/ResearchRouting.hpp"

#include "../ScriptedRun.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

// The weather words stand in for the sources a text calls for.
std::vector<WebSource> weatherSources(std::string_view text) {
  if (text.find("weather") != std::string_view::npos) return {WebSource::weather};
  return {};
}

std::optional<ResearchReading> readResearch(std::string_view request,
                                            const std::vector<ResearchReader::Place>& places = {}) {
  return ResearchReader::read(request, places, weatherSources);
}

std::vector<std::string> topicWords(const ResearchReading& reading) {
  std::vector<std::string> words;
  for (const auto& topic : reading.topics) words.push_back(topic.words);
  return words;
}

struct ReadingCase {
  std::string request;
  std::vector<std::string> topics;
};

TEST(ResearchReader, ReadsTheTopicsOfABriefAndLeavesOtherRequests) {
  const std::vector<ReadingCase> cases{
      {"Compare Rome and Athens", {}},
      {"Write a brief comparing Rome and Athens", {"Rome", "Athens"}},
      {"Compare what Wikipedia says about coffee and tea", {"coffee", "tea"}},
      {"Compare what the web says about coffee and tea and search the web", {"coffee", "tea", "search the web"}},
      {"Who was Wren Halloway?", {}},
      {"Who was Wren Halloway? Make me a one-page brief.", {"Wren Halloway"}},
      {"Research note taking methods", {}},
      {"Write a brief on my receipts", {}},
      {"Write a brief on the invoices in Downloads", {}},
      {"Write a brief on the weather in Lisbon", {}},
      {"Write a brief on coffee shops near me", {}},
      {"Write a brief comparing A, B, C and D", {}},
      {"Write a brief on cats vs dogs", {"cats", "dogs"}},
      {"brief me on the Apollo program, please", {"the Apollo program"}},
      {"write a one-page brief on the Apollo program", {"the Apollo program"}},
      // Each way of asking for research, so that a pattern that fails to
      // compile, and so matches nothing, is caught.
      {"What do historians say about the Silk Road?", {"the Silk Road"}},
      {"the differences between tea and coffee, with sources", {"tea", "coffee"}},
      {"Please research quantum dots and write it up", {"quantum dots"}},
      {"write up what Wikipedia says about otters", {"otters"}},
      {"Tell me about the Hanseatic League with citations", {"the Hanseatic League"}},
      {"Write a brief on " + std::string(121, 'x'), {}},
      {"Write a brief on " + std::string(400, 'x'), {}},
  };
  for (const ReadingCase& c : cases) {
    const auto reading = readResearch(c.request);
    EXPECT_EQ(reading ? topicWords(*reading) : std::vector<std::string>{}, c.topics) << c.request;
    if (reading) {
      EXPECT_EQ(reading->compares, c.topics.size() > 1) << c.request;
    }
  }
}

TEST(ResearchReader, ShowsChipsForTheTopicsAndTheBrief) {
  const auto rome = readResearch("Write a brief comparing Rome and Athens");
  ASSERT_TRUE(rome);
  EXPECT_EQ(rome->chips(), (std::vector<Chip>{{"Compare", "Rome \u00B7 Athens"}, {"Write", "Sourced brief, PDF"}}));
  const auto shortOne = readResearch("Write a short brief comparing Rome and Athens");
  EXPECT_EQ(shortOne->chips()[1].value, "Sourced brief, PDF, one page");
  const auto word = readResearch("Write a brief on the Apollo program as a Word document");
  ASSERT_TRUE(word);
  EXPECT_EQ(word->format, DocumentFormat::word);
  EXPECT_EQ(word->chips(), (std::vector<Chip>{{"Research", "the Apollo program"},
                                              {"Write", "Sourced brief, Word document"}}));

  ResearchReading three;
  three.topics = {{"rome", "rome"}, {"Athens", "Athens"}, {"Sparta", "Sparta"}};
  EXPECT_EQ(three.topicTitle(), "Rome, Athens and Sparta");
}

TEST(ResearchReader, KnowsTheQuestionThePlaceAndTheNamedSource) {
  const auto wren = readResearch("Who was Wren Halloway? Make me a one-page brief.");
  ASSERT_TRUE(wren);
  EXPECT_EQ(wren->question, "Who was Wren Halloway?");
  EXPECT_TRUE(wren->onePage);
  EXPECT_EQ(wren->named, std::nullopt);

  EXPECT_EQ(readResearch("Compare what Wikipedia says about coffee and tea")->named, WebSource::facts);
  EXPECT_EQ(readResearch("Compare what the web says about coffee and tea")->named, WebSource::openWeb);

  const std::vector<ResearchReader::Place> places{{"Documents", "/home/ana/Documents"},
                                                  {"Desktop", "/home/ana/Desktop"},
                                                  {"Paris", "/home/ana/Paris"}};
  const auto apollo = readResearch("Write a brief on the Apollo program to my desktop", places);
  ASSERT_TRUE(apollo);
  EXPECT_EQ(apollo->topics, (std::vector<ResearchReading::Topic>{{"the Apollo program", "Apollo program"}}));
  EXPECT_EQ(apollo->place, "/home/ana/Desktop");
  const auto paris = readResearch("Write a brief on restaurants in Paris", places);
  ASSERT_TRUE(paris);
  EXPECT_EQ(paris->place, std::nullopt);
}

TEST(ResearchReader, SearchesForTheWordsThatCarryTheTopic) {
  EXPECT_EQ(ResearchReader::searchWords("how sleep works over time"), "sleep");
  EXPECT_EQ(ResearchReader::searchWords("what it is"), "what it is");
  EXPECT_EQ(ResearchReader::searchWords("\u201CThe\u201D (Apollo) program, nowadays"), "Apollo program");
  EXPECT_EQ(ResearchReader::searchWords(std::string(130, 'y')), std::string(120, 'y'));
}

TEST(ResearchReader, ATopicThatNamesOneOfThePersonsFilesIsNoResearch) {
  EXPECT_TRUE(topicNamesOwnFile("the budget plan", {"budget", "notes"}));
  EXPECT_TRUE(topicNamesOwnFile("My Budget Plans", {"budget"}));
  EXPECT_FALSE(topicNamesOwnFile("the budget plan", {"holiday"}));
  EXPECT_FALSE(topicNamesOwnFile("the tax plan", {"tax"}));
  EXPECT_FALSE(topicNamesOwnFile("the Apollo program", {"apollo"}));
  EXPECT_EQ(researchSources(std::nullopt), (std::vector{WebSource::facts, WebSource::openWeb}));
  EXPECT_EQ(researchSources(readResearch("Compare what Wikipedia says about coffee and tea")),
            std::vector{WebSource::facts});
  EXPECT_EQ(researchSources(readResearch("Compare what the web says about coffee and tea")),
            (std::vector{WebSource::openWeb, WebSource::facts}));
}

TEST(ResearchReader, RoutingReadsOnlyTheFirstLineAndLeavesFilesAndTextFromAnotherApp) {
  ScriptedRun run;
  run.typedText = "Write a brief on the budget plan\nand more";
  run.names = std::vector<std::string>{"Budget 2024.numbers"};
  EXPECT_EQ(researchReading(run), std::nullopt);
  run.names = std::vector<std::string>{"Holiday.pdf"};
  const auto budget = researchReading(run);
  ASSERT_TRUE(budget);
  EXPECT_EQ(topicWords(*budget), std::vector<std::string>{"the budget plan"});

  run.typedText = "Write a brief on the Apollo program to my desktop";
  EXPECT_EQ(researchReading(run)->place, "/Users/ana/Desktop");
  run.files = {"/Users/ana/Desktop/a.txt"};
  EXPECT_EQ(researchReading(run), std::nullopt);
  run.files.clear();
  run.attached = true;
  EXPECT_EQ(researchReading(run), std::nullopt);
}

}  // namespace
}  // namespace ostrin::engine
