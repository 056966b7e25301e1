#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Personal/KnowledgeSource.hpp"
#include "OstrinSpec/Runs/RunOrigin.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

const UUID routineID = *UUID::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

RunOrigin origin(Initiator initiator, std::optional<Presence> presence) {
  return {std::move(initiator), presence, std::nullopt};
}

TEST(RunOrigin, NobodyIsThereOnlyForRunsThePersonDidNotStartAndDoesNotAttend) {
  const Initiator routine{Initiator::Routine{routineID, "Every weekday at 9:00"}};
  const Initiator shortcut{Initiator::Shortcut{"Ask Ostrin Kivo"}};
  struct Case {
    const char* what;
    RunOrigin origin;
    bool nobodyThere;
  };
  const Case cases[] = {
      {"typed by the person", RunOrigin::byPerson(), false},
      {"typed by the person, screen locked", origin({}, Presence{true, 3600}), false},
      {"routine, presence not reported", origin(routine, std::nullopt), true},
      {"routine, idle just under the limit", origin(routine, Presence{false, 299.5}), false},
      {"routine, idle exactly the limit", origin(routine, Presence{false, 300}), true},
      {"routine, screen locked", origin(routine, Presence{true, 0}), true},
      {"shortcut, screen locked at once", origin(shortcut, Presence{true, 0}), true},
      {"shortcut, person at the Mac", origin(shortcut, Presence{false, 0}), false},
      {"shortcut, presence not reported", origin(shortcut, std::nullopt), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.origin.nobodyThere(), c.nobodyThere) << c.what;
}

TEST(RunOrigin, ThePersonsOriginIsWrittenWithItsInitiatorAlone) {
  EXPECT_EQ(encodedText(RunOrigin::byPerson()), R"({"initiator":{"person":{}}})");
  EXPECT_EQ(decodedFromText<RunOrigin>(R"({"initiator":{"person":{}}})"), RunOrigin::byPerson());
  EXPECT_EQ(decodedFromText<RunOrigin>(R"({"initiator":{"person":{}},"presence":null,"due":null})"),
            RunOrigin::byPerson());
}

TEST(RunOrigin, EachInitiatorHasItsJSONForm) {
  const RunOrigin routine{Initiator{Initiator::Routine{routineID, "Every weekday at 9:00"}}, Presence{false, 12.5},
                          dateFromISOText("2026-03-02T09:00:00Z")};
  const RunOrigin shortcut{Initiator{Initiator::Shortcut{"Ask Ostrin Kivo"}}, Presence{true, 0}, std::nullopt};
  const std::pair<RunOrigin, const char*> cases[] = {
      {routine,
       R"({"initiator":{"routine":{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"Every weekday at 9:00"}},)"
       R"("presence":{"isScreenLocked":false,"idleSeconds":12.5},"due":"2026-03-02T09:00:00Z"})"},
      {shortcut,
       R"({"initiator":{"shortcut":{"name":"Ask Ostrin Kivo"}},"presence":{"isScreenLocked":true,"idleSeconds":0}})"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(encodedText(value), text);
    EXPECT_EQ(decodedFromText<RunOrigin>(text), value) << text;
  }
  // A routine id written in lower case still names the routine.
  EXPECT_EQ(decodedFromText<RunOrigin>(R"({"initiator":{"routine":{"id":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f",)"
                                       R"("name":"Every weekday at 9:00"}},"presence":{"isScreenLocked":false,)"
                                       R"("idleSeconds":12.5},"due":"2026-03-02T10:00:00+01:00"})"),
            routine);
}

TEST(RunOrigin, ReadingRefusesOriginsWithoutOneInitiatorOrAWholePresence) {
  const char* oneKey[] = {
      R"({"initiator":{"person":{},"shortcut":{"name":"x"}}})",
      R"({"initiator":{}})",
      R"({"initiator":{"robot":{}}})",
  };
  for (const char* text : oneKey) {
    try {
      decodedFromText<RunOrigin>(text);
      ADD_FAILURE() << text;
    } catch (const CodingError& error) {
      EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.") << text;
    }
  }
  const char* refused[] = {
      R"({})",
      R"({"presence":{"isScreenLocked":false,"idleSeconds":0}})",
      R"({"initiator":{"person":{}},"presence":{"isScreenLocked":false}})",
      R"({"initiator":{"person":{}},"presence":{"idleSeconds":3}})",
      R"({"initiator":{"routine":{"name":"x"}}})",
      R"({"initiator":{"routine":{"id":"not an id","name":"x"}}})",
      R"({"initiator":{"shortcut":{}}})",
      R"({"initiator":{"person":{}},"due":"yesterday"})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<RunOrigin>(text), CodingError) << text;
  // A key that names no case is not counted.
  EXPECT_EQ(decodedFromText<RunOrigin>(R"({"initiator":{"shortcut":{"name":"x"},"note":1}})").initiator,
            (Initiator{Initiator::Shortcut{"x"}}));
}

TEST(RunOrigin, OriginsCompareAndHashByEveryField) {
  const RunOrigin routine{Initiator{Initiator::Routine{routineID, "Daily"}}, std::nullopt, std::nullopt};
  RunOrigin sameNameOtherCase{Initiator{Initiator::Shortcut{"Daily"}}, std::nullopt, std::nullopt};
  RunOrigin due = routine;
  due.due = dateFromISOText("2026-03-02T09:00:00Z");
  RunOrigin reported = routine;
  reported.presence = Presence{false, 0};
  const std::unordered_set<RunOrigin> origins{RunOrigin::byPerson(), routine, sameNameOtherCase, due, reported};
  EXPECT_EQ(origins.size(), 5U);
  EXPECT_TRUE(origins.contains(RunOrigin{Initiator{Initiator::Routine{routineID, "Daily"}}, std::nullopt,
                                         std::nullopt}));
  EXPECT_NE(routine, due);
}

TEST(KnowledgeSource, CodesAsItsExactRawName) {
  const std::pair<KnowledgeSource, const char*> cases[] = {
      {KnowledgeSource::files, R"("files")"},         {KnowledgeSource::images, R"("images")"},
      {KnowledgeSource::calendar, R"("calendar")"},   {KnowledgeSource::reminders, R"("reminders")"},
      {KnowledgeSource::contacts, R"("contacts")"},   {KnowledgeSource::mail, R"("mail")"},
      {KnowledgeSource::notes, R"("notes")"},         {KnowledgeSource::photos, R"("photos")"},
  };
  // The table is in declaration order, which is also the order of all cases.
  const auto all = allCases<KnowledgeSource>();
  ASSERT_EQ(std::size(cases), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& [source, text] = cases[i];
    EXPECT_EQ(all[i], source);
    EXPECT_EQ(encodedText(source), text);
    EXPECT_EQ(decodedFromText<KnowledgeSource>(text), source);
  }
  for (const char* text : {R"("Files")", R"("pictures")", R"("")", R"(" mail")", "0"}) {
    EXPECT_THROW(decodedFromText<KnowledgeSource>(text), CodingError) << text;
  }
}

}  // namespace
}  // namespace ostrin
