#include "OstrinEngine/TaskRun/ReportAnswers.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Network/PlacesFound.hpp"
#include "Platform/Language/EnglishWords.hpp"
#include "Platform/Language/WordTagger.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrin::engine {
namespace {

PlaceResult place(std::string name, std::optional<double> metres = std::nullopt) {
  PlaceResult result;
  result.name = std::move(name);
  result.address = "1 Main St";
  result.metres = metres;
  return result;
}

TEST(PlacesAnswer, NamesOnePlaceOrCountsThemWithTheNearest) {
  const Locale british{"en_GB"};
  EXPECT_EQ(placesAnswer({"coffee", "Soho", {place("Bar Italia", 300)}, std::nullopt}, british),
            "Bar Italia is at 1 Main St.");
  EXPECT_EQ(placesAnswer({"coffee", "Soho", {place("A"), place("B"), place("C")}, std::nullopt}, british),
            "Here are 3 places Apple Maps found near Soho.");
  EXPECT_EQ(placesAnswer({"coffee", std::nullopt, {place("A", 10), place("B", 5)}, std::nullopt}, british),
            "Here are 2 places Apple Maps found.");
  EXPECT_EQ(placesAnswer({"coffee", "Soho", {place("A"), place("B", 800), place("C", 800)}, std::nullopt}, british),
            "Here are 3 places Apple Maps found near Soho. The nearest is B, " + distanceText(800, british) + " away.");
}

TEST(DiskSpaceAnswer, TellsTheFreeSpaceWithOneClosingSentence) {
  constexpr std::uint64_t GB = 1'000'000'000;
  EXPECT_EQ(diskSpaceAnswer("how much space is left", 500 * GB, 120 * GB, false), "You have 120 GB free of 500 GB.");
  EXPECT_EQ(diskSpaceAnswer("free up space", 500 * GB, 120 * GB, false),
            "You have 120 GB free of 500 GB. Nothing was freed: Free up space is off in "
            "Ostrin's Settings. Turn it on there, then ask again, or ask \u201Cwhat's using my disk space\u201D to see "
            "what could go.");
  EXPECT_EQ(diskSpaceAnswer("my disk", 100 * GB, 120 * GB, true),
            "Your disk has 120 GB free of 100 GB: Zero KB is in use. Ask \u201Cwhat's using my disk space\u201D to see "
            "what fills it.");
}

TEST(AsksAboutDisk, NeedsADiskWordAndNothingElseAboutTheMac) {
  EXPECT_TRUE(asksAboutDisk("how is my disk", false));
  EXPECT_FALSE(asksAboutDisk("how is my disk", true));
  EXPECT_FALSE(asksAboutDisk("what fills my drive", false));
  EXPECT_FALSE(asksAboutDisk("is my ssd hot", false));
  EXPECT_FALSE(asksAboutDisk("how is my mac", false));
}

// The system's tagger and word list, which scripts/setup installs.
const platform::WordTagger& tagger() {
  const auto* system = platform::WordTagger::system();
  if (system == nullptr) throw std::runtime_error("the lexical database (wordnet-base) is not installed");
  return *system;
}

const platform::EnglishWords& englishWords() {
  const auto* system = platform::EnglishWords::system();
  if (system == nullptr) throw std::runtime_error("the English word list (wamerican) is not installed");
  return *system;
}

TEST(NotUnderstood, AShortPhraseWithoutAVerbAsksForNothing) {
  const struct {
    std::string_view request;
    bool notUnderstood;
  } cases[] = {
      {"holiday photos", true},
      {"quarterly budget spreadsheet", true},
      {"ancient roman architecture", true},
      {"weather in paris", true},
      {"holiday photos\nIMG_0042.jpg", true},           // only the first line counts
      {"delete photos", false},                         // a verb
      {"buy milk", false},
      {"open holiday photos", false},                   // a command, though "open" is mostly an adjective
      {"holiday photos from last summer", false},       // five words
      {"Photos?", false},                               // a question mark
      {"report.pdf", false},                            // a file name
      {"what now", false},                              // a question word first
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(notUnderstood(c.request, &tagger()), c.notUnderstood) << c.request;
  EXPECT_FALSE(notUnderstood("holiday photos", nullptr)) << "without the tagger no verb is ruled out";
}

TEST(BareTopic, ThreeOrFourPlainWordsThatNameNoOne) {
  const struct {
    std::string_view request;
    bool bareTopic;
  } cases[] = {
      {"ancient roman architecture", true},
      {"quarterly budget spreadsheet", true},
      {"Ancient Roman Architecture", true},
      {"holiday photos", false},                   // two words
      {"buy milk", false},
      {"weather in paris", false},                 // a listed word
      {"cheap flights 2025", false},               // a digit
      {"delete holiday photos", false},            // a verb
      {"the roman architecture", false},           // a word neither noun nor adjective
      {"ancient roman zqxwv", false},              // not an English word
      {"Vienna opera house", false},               // a place
      {"Albert Einstein biography", false},        // a person
      {"roman architecture ancient history now", false},
  };
  for (const auto& c : cases) EXPECT_EQ(bareTopic(c.request, &tagger(), &englishWords()), c.bareTopic) << c.request;
  EXPECT_FALSE(bareTopic("ancient roman architecture", &tagger(), nullptr)) << "no word list";
  EXPECT_FALSE(bareTopic("ancient roman architecture", nullptr, &englishWords())) << "no tagger";
}

}  // namespace
}  // namespace ostrin::engine
