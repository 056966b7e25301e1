#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Tools/RichResult.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

const Date readAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + 11h;

std::string wrapped(std::string_view kind, const std::string& payload) {
  return "{\"" + std::string(kind) + "\":{\"_0\":" + payload + "}}";
}

MacReading macReading() {
  VitalsSnapshot now;
  now.at = readAt;
  return MacReading{now,
                    {{readAt - 2s, 0.5, 0.25, std::nullopt, VitalsSnapshot::Pressure::warning, std::nullopt},
                     {readAt, 1, 0.75, 0.875, std::nullopt, VitalsSnapshot::Thermal::serious}}};
}

TEST(RichResult, EachCaseWrapsItsPayloadUnderItsName) {
  AgendaResult agenda;
  agenda.timeZone = "Europe/Paris";
  RoutineSummary routine;
  routine.when = "Every weekday at 9:00";
  PhotosFound photos;
  photos.words = "beach";
  StorageOverview storage;
  storage.volumeTotal = 1000;
  SettingsChanged settings;
  LoadBalanced balance;

  struct Case {
    RichResult result;
    std::string_view kind;
    std::string text;
  };
  const Case cases[] = {
      {{RichResult::Places{{"cafes", "Soho", {}, std::nullopt}}},
       "places",
       R"({"places":{"_0":{"query":"cafes","area":"Soho","places":[]}}})"},
      {{RichResult::Fact{{"Ada Lovelace", "English mathematician", "She wrote the first program.", "https://w/Ada",
                          "Wikipedia", std::nullopt}}},
       "fact",
       R"({"fact":{"_0":{"title":"Ada Lovelace","description":"English mathematician",)"
       R"("summary":"She wrote the first program.","url":"https://w/Ada","source":"Wikipedia"}}})"},
      {{RichResult::Files{{{}, 0, std::nullopt}}}, "files", R"({"files":{"_0":{"files":[],"total":0}}})"},
      {{RichResult::Storage{storage}}, "storage", wrapped("storage", encodedText(storage))},
      {{RichResult::Mac{macReading()}},
       "mac",
       wrapped("mac", R"({"now":)" + encodedText(macReading().now) +
                          R"(,"history":[{"at":"2026-12-17T10:59:58Z","cpu":0.5,"memory":0.25,"pressure":"warning"},)"
                          R"({"at":"2026-12-17T11:00:00Z","cpu":1,"memory":0.75,"performance":0.875,)"
                          R"("thermal":"serious"}]})")},
      {{RichResult::Weather{{"Paris",
                             "Europe/Paris",
                             {"Clear", 3, 1, 0.5, 10, std::nullopt},
                             {},
                             {},
                             "Apple Weather",
                             "https://a/legal"}}},
       "weather",
       R"({"weather":{"_0":{"place":"Paris","timeZone":"Europe/Paris","now":{"condition":"Clear","temperature":3,)"
       R"("feelsLike":1,"humidity":0.5,"windKilometresPerHour":10},"days":[],"hours":[],)"
       R"("attribution":"Apple Weather","attributionPage":"https://a/legal"}}})"},
      {{RichResult::Agenda{agenda}}, "agenda", wrapped("agenda", encodedText(agenda))},
      {{RichResult::Routine{routine}}, "routine", wrapped("routine", encodedText(routine))},
      {{RichResult::Mail{MailCard{}}}, "mail", wrapped("mail", encodedText(MailCard{}))},
      {{RichResult::Images{{"a red fox", ImageStyle::sketch, {"/h/Fox.png"}, std::nullopt, true}}},
       "images",
       R"({"images":{"_0":{"words":"a red fox","style":"sketch","files":["/h/Fox.png"],"fromSheet":true}}})"},
      {{RichResult::Settings{settings}}, "settings", wrapped("settings", encodedText(settings))},
      {{RichResult::Photos{photos}}, "photos", wrapped("photos", encodedText(photos))},
      {{RichResult::Balance{balance}}, "balance", wrapped("balance", encodedText(balance))},
  };
  ASSERT_EQ(std::size(cases), std::variant_size_v<decltype(RichResult::result)>);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(c.result.result.index(), i) << "cases are listed in order";
    EXPECT_EQ(c.result.kind(), c.kind);
    EXPECT_EQ(encodedText(c.result), c.text);
    EXPECT_EQ(decodedFromText<RichResult>(c.text), c.result) << c.text;
  }
}

TEST(RichResult, ReadingCountsOnlyKeysThatNameACase) {
  const RichResult places{RichResult::Places{{"q", std::nullopt, {}, std::nullopt}}};
  EXPECT_EQ(decodedFromText<RichResult>(R"({"places":{"_0":{"query":"q","places":[]}},"card":{"_0":1}})"), places);
  EXPECT_EQ(decodedFromText<RichResult>(R"({"note":"x","places":{"_0":{"query":"q","places":[]},"extra":2}})"), places);
  const char* refused[] = {
      R"({})",
      R"({"card":{"_0":{}}})",
      R"({"Places":{"_0":{"query":"q","places":[]}}})",
      R"({"places":{"_0":{"query":"q","places":[]}},"mac":{"_0":{}}})",
  };
  for (const char* text : refused) {
    try {
      decodedFromText<RichResult>(text);
      ADD_FAILURE() << text;
    } catch (const CodingError& error) {
      EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.") << text;
    }
  }
}

TEST(RichResult, ReadingFailsOnAMissingOrUnreadablePayload) {
  const char* refused[] = {
      R"({"mac":{}})",
      R"({"mac":{"payload":{}}})",
      R"({"files":{"_0":null}})",
      R"({"files":{"_0":{"files":[]}}})",
      R"({"files":{"_0":{"files":[{"path":"/a","bytes":-1,"isFolder":false}],"total":1}}})",
      R"({"images":{"_0":{"words":"w","style":"watercolor","files":[]}}})",
      R"({"files":[]})",
      R"([])",
      R"("files")",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<RichResult>(text), CodingError) << text;
}

TEST(RichResult, SamplesWithANullOrUnknownPressure) {
  const std::string head = R"({"mac":{"_0":{"now":)" + encodedText(macReading().now) + R"(,"history":[)";
  const auto read =
      decodedFromText<RichResult>(head + R"({"at":"2026-12-17T11:00:00Z","cpu":0,"memory":0,"pressure":null}]}}})");
  ASSERT_TRUE(read.is<RichResult::Mac>());
  EXPECT_EQ(read.as<RichResult::Mac>()->payload.history.at(0).pressure, std::nullopt);
  EXPECT_THROW(
      decodedFromText<RichResult>(head + R"({"at":"2026-12-17T11:00:00Z","cpu":0,"memory":0,"pressure":"high"}]}}})"),
      CodingError);
}

TEST(RichResult, ComparesAndHashesByCaseAndPayload) {
  const RichResult files{RichResult::Files{{{}, 3, std::nullopt}}};
  const RichResult moreFiles{RichResult::Files{{{}, 4, std::nullopt}}};
  const RichResult mac{RichResult::Mac{macReading()}};
  MacReading older = macReading();
  older.history.pop_back();
  const RichResult olderMac{RichResult::Mac{older}};
  EXPECT_TRUE(files.is<RichResult::Files>());
  EXPECT_FALSE(files.is<RichResult::Mac>());
  EXPECT_EQ(files.as<RichResult::Mac>(), nullptr);
  const std::unordered_set<RichResult> set{files, moreFiles, mac, olderMac};
  EXPECT_EQ(set.size(), 4U);
  EXPECT_TRUE(set.contains(RichResult{RichResult::Mac{macReading()}}));
  EXPECT_TRUE(set.contains(RichResult{RichResult::Files{{{}, 3, std::nullopt}}}));
}

}  // namespace
}  // namespace ostrin
