#include "OstrinSpec/Personal/AgendaResult.hpp"
#include "OstrinSpec/Coding/Coding.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

Date at(const char* iso) {
  return *dateFromISOText(iso);
}

AgendaResult::Event plainEvent() {
  AgendaResult::Event event;
  event.title = "Stand-up";
  event.start = at("2026-03-02T09:00:00Z");
  event.end = at("2026-03-02T09:15:00Z");
  event.calendar = "Work";
  event.color = "#1BADF8";
  return event;
}

TEST(AgendaResult, AWholeAgendaHasItsJSONFormAndReadsBackEqual) {
  AgendaResult::Event moved = plainEvent();
  moved.place = "Room 4";
  moved.service = "Zoom";
  moved.people = {"Ana", "Ben"};
  moved.organizer = "Chloé";
  moved.mark = AgendaResult::Event::Mark::moved;
  moved.was = at("2026-03-02T08:30:00Z");
  moved.clashes = true;
  moved.id = "E1";
  AgendaResult::Event away = plainEvent();
  away.allDay = true;
  away.mark = AgendaResult::Event::Mark::movedAway;
  away.movedTo = at("2026-03-03T14:00:00.5Z");
  const AgendaResult::Reminder reminder{"Pay rent", at("2026-03-02T17:00:00Z"), true, "Home", "#007AFF", true};
  const AgendaResult agenda{
      {{at("2026-03-02T00:00:00Z"),
        {moved, away},
        {{at("2026-03-02T10:00:00Z"), at("2026-03-02T11:30:00Z")}},
        {reminder, {"Call the bank", std::nullopt, false, "", "#007AFF", false}}}},
      "Europe/London"};
  const char* text =
      R"({"days":[{"date":"2026-03-02T00:00:00Z","events":[)"
      R"({"title":"Stand-up","start":"2026-03-02T09:00:00Z","end":"2026-03-02T09:15:00Z","allDay":false,)"
      R"("calendar":"Work","color":"#1BADF8","place":"Room 4","service":"Zoom","people":["Ana","Ben"],)"
      R"("organizer":"Chloé","mark":"moved","was":"2026-03-02T08:30:00Z","clashes":true,"id":"E1"},)"
      R"({"title":"Stand-up","start":"2026-03-02T09:00:00Z","end":"2026-03-02T09:15:00Z","allDay":true,)"
      R"("calendar":"Work","color":"#1BADF8","people":[],"mark":"movedAway","clashes":false,)"
      R"("movedTo":"2026-03-03T14:00:00.5Z"}],)"
      R"("free":[{"start":"2026-03-02T10:00:00Z","duration":5400}],)"
      R"("reminders":[{"title":"Pay rent","due":"2026-03-02T17:00:00Z","dueHasTime":true,"list":"Home",)"
      R"("color":"#007AFF","added":true},)"
      R"({"title":"Call the bank","dueHasTime":false,"list":"","color":"#007AFF","added":false}]}],)"
      R"("timeZone":"Europe/London"})";
  EXPECT_EQ(encodedText(agenda), text);
  EXPECT_EQ(decodedFromText<AgendaResult>(text), agenda);
}

TEST(AgendaResult, AnEmptyDayKeepsItsThreeEmptyLists) {
  const AgendaResult agenda{{{at("2026-03-02T00:00:00Z"), {}, {}, {}}}, "UTC"};
  const std::string text = encodedText(agenda);
  EXPECT_EQ(text, R"({"days":[{"date":"2026-03-02T00:00:00Z","events":[],"free":[],"reminders":[]}],"timeZone":"UTC"})");
  EXPECT_EQ(decodedFromText<AgendaResult>(text), agenda);
}

TEST(AgendaResult, ReadingAnEventNeedsItsPlainFieldsAndAKnownMark) {
  const std::string head =
      R"({"title":"A","start":"2026-03-02T09:00:00Z","end":"2026-03-02T10:00:00Z","allDay":false,)"
      R"("calendar":"","color":"#8E8E93")";
  struct Case {
    std::string rest;
    bool reads;
  };
  const Case cases[] = {
      {R"(,"people":[],"clashes":false})", true},
      {R"(,"people":[],"clashes":false,"mark":null,"place":null,"unknown":3})", true},
      {R"(,"people":[]})", false},
      {R"(,"clashes":false})", false},
      {R"(,"people":[],"clashes":false,"mark":"moved away"})", false},
      {R"(,"people":[],"clashes":false,"mark":"Added"})", false},
      {R"(,"people":[],"clashes":"no"})", false},
      {R"(,"people":[],"clashes":false,"was":1700000000})", false},
  };
  for (const auto& c : cases) {
    const std::string text = head + c.rest;
    if (c.reads) {
      const auto event = decodedFromText<AgendaResult::Event>(text);
      EXPECT_FALSE(event.mark.has_value()) << text;
      EXPECT_FALSE(event.place.has_value()) << text;
    } else {
      EXPECT_THROW(decodedFromText<AgendaResult::Event>(text), CodingError) << text;
    }
  }
  EXPECT_THROW(decodedFromText<AgendaResult>(R"({"days":[]})"), CodingError);
  EXPECT_THROW(decodedFromText<AgendaResult>(R"({"timeZone":"UTC"})"), CodingError);
  EXPECT_THROW(decodedFromText<AgendaResult::Day>(R"({"date":"2026-03-02T00:00:00Z","events":[],"reminders":[]})"),
               CodingError);
}

TEST(DateInterval, ReadsBackToTheNanosecondAndRefusesANegativeLength) {
  const Date start = at("2026-03-02T10:00:00Z");
  const DateInterval cases[] = {
      {start, start},
      {start, start + 1ns},
      {start, start + 7 * 24h + 123456789ns},
      {at("1969-12-31T23:59:59.75Z"), at("1970-01-01T00:00:00.25Z")},
  };
  for (const auto& interval : cases) {
    EXPECT_EQ(decodedFromText<DateInterval>(encodedText(interval)), interval) << encodedText(interval);
  }
  EXPECT_EQ(encodedText(DateInterval{start, start + 90min}), R"({"start":"2026-03-02T10:00:00Z","duration":5400})");
  const char* refused[] = {
      R"({"start":"2026-03-02T10:00:00Z","duration":-1})",
      R"({"start":"2026-03-02T10:00:00Z"})",
      R"({"duration":60})",
      R"({"start":"2026-03-02T10:00:00Z","duration":"60"})",
      R"({"start":"2026-03-02T10:00:00Z","duration":1e300})",
      R"({"start":"2261-01-01T00:00:00Z","duration":9000000000})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<DateInterval>(text), CodingError) << text;
}

TEST(AgendaResult, AgendasCompareAndHashByEveryField) {
  const AgendaResult base{{{at("2026-03-02T00:00:00Z"), {plainEvent()}, {}, {}}}, "Europe/Paris"};
  AgendaResult otherZone = base;
  otherZone.timeZone = "Europe/Berlin";
  AgendaResult marked = base;
  marked.days[0].events[0].mark = AgendaResult::Event::Mark::cancelled;
  AgendaResult withFree = base;
  withFree.days[0].free.push_back({at("2026-03-02T13:00:00Z"), at("2026-03-02T14:00:00Z")});
  const std::unordered_set<AgendaResult> agendas{base, otherZone, marked, withFree};
  EXPECT_EQ(agendas.size(), 4U);
  EXPECT_TRUE(agendas.contains(AgendaResult{{{at("2026-03-02T00:00:00Z"), {plainEvent()}, {}, {}}}, "Europe/Paris"}));
}

}  // namespace
}  // namespace ostrin
