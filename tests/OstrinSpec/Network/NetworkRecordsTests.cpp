#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Network/FactResult.hpp"
#include "OstrinSpec/Network/LedgerEntry.hpp"
#include "OstrinSpec/Network/Outbound.hpp"
#include "OstrinSpec/Network/PageText.hpp"
#include "OstrinSpec/Network/PlaceResult.hpp"
#include "OstrinSpec/Network/SourceLink.hpp"
#include "OstrinSpec/Network/WeatherReport.hpp"
#include "OstrinSpec/Network/WebAccess.hpp"
#include "OstrinSpec/Network/WebImage.hpp"
#include "OstrinSpec/Network/WebResult.hpp"
#include "OstrinSpec/Network/WebSource.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

const UUID entryId = *UUID::fromString("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const UUID runId = *UUID::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
const Date leftAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + 11h + 5min + 36s + 500ms;

LedgerEntry leavingLine() {
  return LedgerEntry{entryId,
                     leftAt,
                     LedgerEntry::Purpose::search,
                     "example.org",
                     "https://example.org/search",
                     "GET",
                     std::nullopt,
                     0,
                     0,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt};
}

TEST(LedgerEntry, WithoutOptionalsWritesOnlyTheRequiredKeys) {
  const std::string text = encodedText(leavingLine());
  EXPECT_EQ(
      text,
      R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","at":"2026-12-17T11:05:36.5Z","purpose":"search",)"
      R"("host":"example.org","url":"https://example.org/search","method":"GET","bytesSent":0,"bytesReceived":0})");
  EXPECT_EQ(decodedFromText<LedgerEntry>(text), leavingLine());
}

TEST(LedgerEntry, WithEveryFieldWritesThemInOrderAndReadsBack) {
  LedgerEntry entry = leavingLine();
  entry.purpose = LedgerEntry::Purpose::places;
  entry.query = "cafés near soho";
  entry.bytesSent = 812;
  entry.bytesReceived = 40213;
  entry.status = 200;
  entry.run = runId;
  entry.failure = "The connection was lost.";
  entry.redirectedFrom = entryId;
  entry.framework = "MapKit";
  const std::string text = encodedText(entry);
  EXPECT_EQ(text, R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","at":"2026-12-17T11:05:36.5Z","purpose":"places",)"
                  R"("host":"example.org","url":"https://example.org/search","method":"GET","query":"cafés near soho",)"
                  R"("bytesSent":812,"bytesReceived":40213,"status":200,"run":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F",)"
                  R"("failure":"The connection was lost.","redirectedFrom":"6F9619FF-8B86-D011-B42D-00C04FC964FF",)"
                  R"("framework":"MapKit"})");
  EXPECT_EQ(decodedFromText<LedgerEntry>(text), entry);
}

TEST(LedgerEntry, ReadingRefusesMissingNullOrUnknownValues) {
  const std::string head = R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","at":"2026-12-17T11:05:36.5Z",)";
  const std::string tail = R"("host":"h","url":"u","method":"GET")";
  EXPECT_EQ(decodedFromText<LedgerEntry>(head + R"("purpose":"update",)" + tail +
                                         R"(,"bytesSent":1,"bytesReceived":2,"query":null,"run":null})")
                .purpose,
            LedgerEntry::Purpose::update);
  const std::string refused[] = {
      head + R"("purpose":"Update",)" + tail + R"(,"bytesSent":1,"bytesReceived":2})",
      head + R"("purpose":"upload",)" + tail + R"(,"bytesSent":1,"bytesReceived":2})",
      head + R"("purpose":"update",)" + tail + R"(,"bytesReceived":2})",
      head + R"("purpose":"update",)" + tail + R"(,"bytesSent":null,"bytesReceived":2})",
      head + R"("purpose":"update",)" + tail + R"(,"bytesSent":1.5,"bytesReceived":2})",
      head + R"("purpose":"update",)" + tail + R"(,"bytesSent":1,"bytesReceived":2,"run":"not-an-id"})",
      head + R"("purpose":"update",)" + tail + R"(,"bytesSent":1,"bytesReceived":2,"status":"200"})",
      R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","purpose":"update",)" + tail +
          R"(,"bytesSent":1,"bytesReceived":2})",
  };
  for (const auto& text : refused) EXPECT_THROW(decodedFromText<LedgerEntry>(text), CodingError) << text;
}

TEST(LedgerEntryPurpose, TextFormsInOrder) {
  const char* texts[] = {"search", "page", "download", "update", "weather", "places", "facts", "picture", "mail"};
  const auto cases = allCases<LedgerEntry::Purpose>();
  ASSERT_EQ(cases.size(), std::size(texts));
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(toString(cases[i]), texts[i]);
}

TEST(PlaceResult, JSONFormsLeaveOutAbsentFields) {
  struct Case {
    PlaceResult place;
    std::string text;
  };
  const Case cases[] = {
      {{"Monmouth Coffee", "", std::nullopt, std::nullopt, std::nullopt, 51.5, -0.125, std::nullopt, std::nullopt,
        std::nullopt},
       R"({"name":"Monmouth Coffee","address":"","latitude":51.5,"longitude":-0.125})"},
      {{"Monmouth Coffee", "27 Monmouth St, London", "Cafe", "+44 20 7232 3010", "https://monmouthcoffee.co.uk", 51.5,
        -0.125, "cup.and.saucer", 420.5, WebImage{{0x89, 0x50}, 640, 480, "Apple Maps"}},
       R"({"name":"Monmouth Coffee","address":"27 Monmouth St, London","category":"Cafe",)"
       R"("phone":"+44 20 7232 3010","website":"https://monmouthcoffee.co.uk","latitude":51.5,"longitude":-0.125,)"
       R"("symbol":"cup.and.saucer","metres":420.5,"photo":{"data":"iVA=","width":640,"height":480,)"
       R"("source":"Apple Maps"}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.place), c.text);
    EXPECT_EQ(decodedFromText<PlaceResult>(c.text), c.place) << c.text;
  }
}

TEST(PlaceResult, NullOptionalsReadAsAbsentAndRequiredKeysAreNeeded) {
  const PlaceResult read = decodedFromText<PlaceResult>(
      R"({"name":"n","address":"a","latitude":1,"longitude":2,"metres":null,"photo":null,"category":null})");
  EXPECT_EQ(read.metres, std::nullopt);
  EXPECT_EQ(read.photo, std::nullopt);
  EXPECT_EQ(read.category, std::nullopt);
  const char* refused[] = {
      R"({"address":"a","latitude":1,"longitude":2})",
      R"({"name":"n","latitude":1,"longitude":2})",
      R"({"name":"n","address":"a","longitude":2})",
      R"({"name":"n","address":"a","latitude":null,"longitude":2})",
      R"({"name":"n","address":"a","latitude":1,"longitude":2,"metres":"far"})",
      R"({"name":"n","address":"a","latitude":1,"longitude":2,"photo":{"data":"iVA","width":1,"height":1,"source":"s"}})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<PlaceResult>(text), CodingError) << text;
}

TEST(WebImage, ReadingNeedsEveryKeyAndWholeNumbers) {
  EXPECT_EQ(decodedFromText<WebImage>(R"({"data":"","width":0,"height":0,"source":"s"})"), (WebImage{{}, 0, 0, "s"}));
  const char* refused[] = {
      R"({"width":1,"height":1,"source":"s"})",
      R"({"data":"iVA=","height":1,"source":"s"})",
      R"({"data":"iVA=","width":1,"source":"s"})",
      R"({"data":"iVA=","width":1,"height":1})",
      R"({"data":"iVA=","width":1.5,"height":1,"source":"s"})",
      R"({"data":"not base64","width":1,"height":1,"source":"s"})",
      R"({"data":[137,80],"width":1,"height":1,"source":"s"})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<WebImage>(text), CodingError) << text;
}

TEST(FactResult, JSONFormWithAndWithoutImage) {
  FactResult fact{"Ada Lovelace",
                  "English mathematician",
                  "Ada Lovelace was an English mathematician.",
                  "https://en.wikipedia.org/wiki/Ada_Lovelace",
                  "Wikipedia",
                  std::nullopt};
  const std::string bare =
      R"({"title":"Ada Lovelace","description":"English mathematician",)"
      R"("summary":"Ada Lovelace was an English mathematician.","url":"https://en.wikipedia.org/wiki/Ada_Lovelace",)"
      R"("source":"Wikipedia"})";
  EXPECT_EQ(encodedText(fact), bare);
  EXPECT_EQ(decodedFromText<FactResult>(bare), fact);
  fact.image = WebImage{{1, 2, 3}, 200, 300, "https://upload.wikimedia.org/a.jpg"};
  const std::string withImage = encodedText(fact);
  EXPECT_EQ(withImage, bare.substr(0, bare.size() - 1) + R"(,"image":{"data":"AQID","width":200,"height":300,)"
                                                         R"("source":"https://upload.wikimedia.org/a.jpg"}})");
  EXPECT_EQ(decodedFromText<FactResult>(withImage), fact);
  EXPECT_THROW(decodedFromText<FactResult>(R"({"title":"t","description":"d","summary":"s","source":"w"})"),
               CodingError);
}

TEST(WebResultAndPageText, JSONFormAndEquality) {
  const WebResult result{"Tea", "https://example.org/tea", "All about tea."};
  const std::string resultText = R"({"title":"Tea","url":"https://example.org/tea","snippet":"All about tea."})";
  EXPECT_EQ(encodedText(result), resultText);
  EXPECT_EQ(decodedFromText<WebResult>(resultText), result);
  EXPECT_THROW(decodedFromText<WebResult>(R"({"title":"Tea","url":"https://example.org/tea"})"), CodingError);
  EXPECT_THROW(decodedFromText<WebResult>(R"({"title":"Tea","url":"u","snippet":null})"), CodingError);

  const PageText page{"https://example.org/a", "A", "Text."};
  const std::string pageText = R"({"url":"https://example.org/a","title":"A","text":"Text."})";
  EXPECT_EQ(encodedText(page), pageText);
  EXPECT_EQ(decodedFromText<PageText>(pageText), page);
  EXPECT_THROW(decodedFromText<PageText>(R"({"url":"u","title":1,"text":"t"})"), CodingError);
  EXPECT_NE(page, (PageText{"https://example.org/a", "B", "Text."}));
  EXPECT_NE(std::hash<PageText>{}(page), std::hash<PageText>{}(PageText{"https://example.org/a", "B", "Text."}));
}

WeatherReport londonWeather() {
  return WeatherReport{"London",
                       "Europe/London",
                       {"Cloudy", 11.5, 9.25, 0.75, 14, "cloud"},
                       {{"2026-12-17", "Rain", 12, 6.5, 0.5, "08:01", "15:52", "cloud.rain"},
                        {"2026-12-18", "Clear", 10, 3, 0, std::nullopt, std::nullopt, std::nullopt}},
                       {{"12:00", 11.5, std::nullopt, 0.25}},
                       "Apple Weather",
                       "https://weatherkit.apple.com/legal-attribution.html"};
}

TEST(WeatherReport, JSONFormKeepsEveryPartInOrder) {
  const std::string text = encodedText(londonWeather());
  EXPECT_EQ(
      text,
      R"({"place":"London","timeZone":"Europe/London",)"
      R"("now":{"condition":"Cloudy","temperature":11.5,"feelsLike":9.25,"humidity":0.75,)"
      R"("windKilometresPerHour":14,"symbol":"cloud"},)"
      R"("days":[{"date":"2026-12-17","condition":"Rain","high":12,"low":6.5,"chanceOfRain":0.5,)"
      R"("sunrise":"08:01","sunset":"15:52","symbol":"cloud.rain"},)"
      R"({"date":"2026-12-18","condition":"Clear","high":10,"low":3,"chanceOfRain":0}],)"
      R"("hours":[{"time":"12:00","temperature":11.5,"chanceOfRain":0.25}],)"
      R"("attribution":"Apple Weather","attributionPage":"https://weatherkit.apple.com/legal-attribution.html"})");
  EXPECT_EQ(decodedFromText<WeatherReport>(text), londonWeather());
}

TEST(WeatherReport, HoursMayBeMissingButDaysMayNot) {
  const std::string now = R"("now":{"condition":"c","temperature":1,"feelsLike":1,"humidity":0,)"
                          R"("windKilometresPerHour":0})";
  const std::string head = R"({"place":"p","timeZone":"UTC",)" + now;
  const std::string tail = R"(,"attribution":"a","attributionPage":"x"})";
  for (const std::string& hours : {std::string(), std::string(R"(,"hours":null)")}) {
    const auto report = decodedFromText<WeatherReport>(head + R"(,"days":[])" + hours + tail);
    EXPECT_TRUE(report.hours.empty());
  }
  const std::string refused[] = {
      head + tail,
      head + R"(,"days":null)" + tail,
      head + R"(,"days":[],"hours":{})" + tail,
      R"({"place":"p","timeZone":"UTC","days":[])" + tail,
      head + R"(,"days":[{"date":"d","condition":"c","high":1,"low":0}])" + tail,
  };
  for (const auto& text : refused) EXPECT_THROW(decodedFromText<WeatherReport>(text), CodingError) << text;
}

TEST(WeatherReport, EqualityAndHashingReachIntoNestedParts) {
  const WeatherReport base = londonWeather();
  WeatherReport warmer = base;
  warmer.now.temperature = 12;
  WeatherReport laterSunset = base;
  laterSunset.days[0].sunset = "15:53";
  WeatherReport noHours = base;
  noHours.hours.clear();
  const std::unordered_set<WeatherReport> set{base, warmer, laterSunset, noHours};
  EXPECT_EQ(set.size(), 4U);
  EXPECT_TRUE(set.contains(londonWeather()));
}

TEST(SourceLink, CodesItsThreeTextsAndNeedsThemAll) {
  const SourceLink link{"Ada Lovelace", "https://en.wikipedia.org/wiki/Ada_Lovelace", "Wikipedia"};
  const std::string text = encodedText(link);
  EXPECT_EQ(text,
            R"({"title":"Ada Lovelace","address":"https://en.wikipedia.org/wiki/Ada_Lovelace","site":"Wikipedia"})");
  EXPECT_EQ(decodedFromText<SourceLink>(text), link);
  for (const char* text : {R"({"title":"t","address":"a"})", R"({"title":"t","site":"s"})",
                           R"({"address":"a","site":"s"})", R"({"title":"t","address":"a","site":null})"}) {
    EXPECT_THROW(decodedFromText<SourceLink>(text), CodingError) << text;
  }
}

TEST(WebSource, RawTextsUseSnakeCaseForTheOpenWeb) {
  struct Case {
    WebSource source;
    const char* text;
  };
  const Case cases[] = {{WebSource::weather, "weather"},
                        {WebSource::places, "places"},
                        {WebSource::facts, "facts"},
                        {WebSource::openWeb, "open_web"},
                        {WebSource::area, "area"}};
  ASSERT_EQ(std::size(cases), allCases<WebSource>().size());
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.source), '"' + std::string(c.text) + '"');
    EXPECT_EQ(decodedFromText<WebSource>('"' + std::string(c.text) + '"'), c.source);
  }
  EXPECT_THROW(decodedFromText<WebSource>(R"("openWeb")"), CodingError);
  EXPECT_EQ(fromString<WebSource>("openWeb"), std::nullopt);
}

TEST(Outbound, WritesOptionalTextsOnlyWhenPresent) {
  struct Case {
    Outbound outbound;
    std::string text;
  };
  const Case cases[] = {
      {{Outbound::Service::appleWeather, "Apple Weather", std::nullopt, "The place's position on the map",
        std::nullopt},
       R"({"service":"appleWeather","destination":"Apple Weather","what":"The place's position on the map"})"},
      {{Outbound::Service::other, "What would be sent", std::nullopt, std::nullopt, std::nullopt},
       R"({"service":"other","destination":"What would be sent"})"},
      {{Outbound::Service::wikidata, "Wikidata", "ada lovelace", std::nullopt, "Only if Wikipedia has no article"},
       R"({"service":"wikidata","destination":"Wikidata","words":"ada lovelace",)"
       R"("note":"Only if Wikipedia has no article"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.outbound), c.text);
    EXPECT_EQ(decodedFromText<Outbound>(c.text), c.outbound) << c.text;
  }
  for (const char* text :
       {R"({"service":"appleMaps"})", R"({"destination":"Apple Maps"})",
        R"({"service":"maps","destination":"Apple Maps"})", R"({"service":"AppleMaps","destination":"Apple Maps"})"}) {
    EXPECT_THROW(decodedFromText<Outbound>(text), CodingError) << text;
  }
}

TEST(OutboundService, RawTextsAreTheCaseNames) {
  const char* texts[] = {"appleMaps", "appleWeather", "wikipedia", "wikidata", "relay", "site", "other", "mail"};
  const auto cases = allCases<Outbound::Service>();
  ASSERT_EQ(cases.size(), std::size(texts));
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(toString(cases[i]), texts[i]);
}

TEST(NetworkRecords, DifferInOneFieldMeansNotEqual) {
  LedgerEntry otherRun = leavingLine();
  otherRun.run = runId;
  LedgerEntry laterAt = leavingLine();
  laterAt.at += 1ms;
  const std::unordered_set<LedgerEntry> entries{leavingLine(), otherRun, laterAt};
  EXPECT_EQ(entries.size(), 3U);
  EXPECT_TRUE(entries.contains(leavingLine()));

  const Outbound words{Outbound::Service::relay, "Ostrin's relay", "x", std::nullopt, std::nullopt};
  const Outbound what{Outbound::Service::relay, "Ostrin's relay", std::nullopt, "x", std::nullopt};
  EXPECT_NE(words, what);
  const std::unordered_set<SourceLink> links{{"t", "a", "s"}, {"t", "a", "S"}, {"t", "a", "s"}};
  EXPECT_EQ(links.size(), 2U);
}

TEST(WebSource, EachSourceHasItsRecordsAndSentence) {
  EXPECT_EQ(consentSentence("best pizza", WebSource::openWeb),
            "\u201Cbest pizza\u201D goes to Ostrin's relay, which asks Brave Search for it. Brave sees the relay, not "
            "this Mac.");
  EXPECT_EQ(consentSentence("Oslo", WebSource::facts),
            "\u201COslo\u201D goes to Wikipedia, and to Wikidata if Wikipedia has no article. The article's picture "
            "comes from Wikimedia.");
  const auto relay = Outbound::forSource("best pizza", WebSource::openWeb);
  ASSERT_EQ(relay.size(), 1u);
  EXPECT_EQ(relay[0].destination, "Ostrin's relay");
  EXPECT_EQ(relay[0].words, "best pizza");
  const auto weather = Outbound::forSource("Oslo", WebSource::weather);
  ASSERT_EQ(weather.size(), 2u);
  EXPECT_EQ(weather[1].service, Outbound::Service::appleWeather);
  EXPECT_EQ(weather[1].words, std::nullopt);
  EXPECT_EQ(weather[1].what, "The place's position on the map");
}

TEST(WebAccess, IsWrittenAsItsRawText) {
  for (const WebAccess access : allCases<WebAccess>()) EXPECT_EQ(fromString<WebAccess>(toString(access)), access);
  EXPECT_EQ(toString(WebAccess::allowed), "allowed");
  EXPECT_EQ(fromString<WebAccess>("on"), std::nullopt);
}

}  // namespace
}  // namespace ostrin
