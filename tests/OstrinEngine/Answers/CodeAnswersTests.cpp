#include "OstrinEngine/Answers/CodeAnswers.hpp"

#include "AnswerClock.hpp"
#include "FixtureFolder.hpp"
#include "OstrinEngine/Answers/SmallTalk.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrin::engine {
namespace {

const Abilities everything{"files", "apps", "system", "storage", "calendar", "calendar-files",
                           "mail", "mail-drafts", "web", "routines", "zip"};

std::optional<std::string> answer(std::string_view request, const Abilities& abilities = everything) {
  // Thursday 5 March 2026, 3:45 PM in New York.
  return answerByCode(request, utc(2026, 3, 5, 20, 45), TimeZone{"America/New_York"}, Locale{"en_US"}, abilities,
                      std::nullopt);
}

TEST(NormalisedRequest, IsOneLowerCaseLineWithoutGreetingOrMarks) {
  struct Case {
    const char* request;
    const char* normalised;
  };
  const Case cases[] = {
      {"Hey Ostrin, so what\u2019s the time?!", "what's the time"},
      {"hey ostrin, so\u2026 what's the time", "so\u2026 what's the time"},
      {"   WHAT TIME   is it ?   ", "what time is it"},
      {"ostrin", "ostrin"},
      {"Ostrin, ok so delete it", "delete it"},
      {"so so tired", "so tired"},
      {"\n\n  Open\tSafari.\nsecond line", "open safari"},
      {"?", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(normalisedRequest(c.request), c.normalised) << c.request;
}

TEST(SuggestionSentence, OffersUpToThreeThingsByAbility) {
  struct Case {
    Abilities abilities;
    const char* sentence;
  };
  const Case cases[] = {
      {{"files", "calendar", "mail"}, "I can tidy your Desktop, check what's on today or draft an email."},
      {{"files", "calendar", "mail", "web"}, "I can tidy your Desktop, check what's on today or draft an email."},
      {{"web", "apps"}, "I can look something up or open an app."},
      {{"calendar-files"}, "I can add an event."},
      {{"calendar", "calendar-files"}, "I can check what's on today."},
      {{"mail-drafts", "apps"}, "I can draft an email or open an app."},
      {{"system", "storage", "zip"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(suggestionSentence(c.abilities), c.sentence);
}

TEST(HelpText, ListsTheAbilitiesBetweenAFixedFirstAndLastLine) {
  EXPECT_EQ(helpText({}),
            "Here's what I can do on this Mac. Just type what you want:\n"
            "I ask before deleting or sending anything, and what I change can be undone.");
  EXPECT_EQ(helpText({"storage", "calendar-files", "mail-drafts"}),
            "Here's what I can do on this Mac. Just type what you want:\n"
            "This Mac: space, health and what's running. \u201CWhy is my Mac slow?\u201D\n"
            "Calendar: events, as a file Calendar adds when you open it. \u201CAdd lunch with Sam on Friday at 1\u201D\n"
            "Email: drafts, with your documents attached, and nothing is sent. \u201CDraft an email to Sam saying the "
            "invoice is paid\u201D\n"
            "I ask before deleting or sending anything, and what I change can be undone.");
  EXPECT_EQ(helpText(everything),
            "Here's what I can do on this Mac. Just type what you want:\n"
            "Files: find, read, sort, tidy and zip them. \u201CPut the PDFs in Downloads into a folder\u201D\n"
            "Apps: open and quit them. \u201COpen Safari\u201D\n"
            "Settings: Dark Mode, the volume, Wi-Fi, the Dock and more. \u201CTurn on Dark Mode\u201D\n"
            "This Mac: space, health and what's running. \u201CWhy is my Mac slow?\u201D\n"
            "Calendar and reminders. \u201CWhat's on tomorrow?\u201D \u201CRemind me to call Sam at 5\u201D\n"
            "Mail and notes: drafts and notes, and nothing is sent without your yes. \u201CDraft an email to Sam\u201D\n"
            "Looking things up: Wikipedia and Apple Maps, after asking you once. \u201CWho was Wren Halloway?\u201D\n"
            "Routines: \u201CEvery Friday at 5, tidy my Downloads\u201D\n"
            "I ask before deleting or sending anything, and what I change can be undone.");
}

TEST(AnswerByCode, EmptyAndLongRequestsFollowTheirOwnRules) {
  EXPECT_EQ(answer("?", {"web", "apps"}), "What would you like to do? I can look something up or open an app.");
  EXPECT_EQ(answer("?!", {}), "What would you like to do? ");
  EXPECT_EQ(answer("!!!"), std::nullopt);
  EXPECT_EQ(answer(""), std::nullopt);

  const std::string padding(60, 'a');
  const std::string capability = padding + " what kinds of things can you really do";
  ASSERT_GT(capability.size(), 80U);
  EXPECT_EQ(answer(capability, {"apps"}), helpText({"apps"}));
  const std::string tooLong = std::string(170, 'b') + " what kinds of things can you really do";
  ASSERT_GT(tooLong.size(), 200U);
  EXPECT_EQ(answer(tooLong), std::nullopt);
  // Between 81 and 200 characters nothing else is answered, not even a plain question.
  EXPECT_EQ(answer(std::string(80, 'x') + " what time is it"), std::nullopt);
  // Up to 80 characters the answers are asked.
  EXPECT_EQ(answer("h" + std::string(79, 'm'), {"apps"}), "What would you like to do? I can open an app.");
  EXPECT_EQ(answer("h" + std::string(80, 'm'), {"apps"}), std::nullopt);
}

TEST(AnswerByCode, AsksTheAnswersInTheirFixedOrder) {
  struct Case {
    const char* request;
    const char* answer;
  };
  const Case cases[] = {
      // The time comes before everything else.
      {"what year is it", "It's 2026."},
      {"what's 12 x 7", "12 \u00D7 7 is 84."},
      {"asdf jkl",
       "I didn't quite follow that. What would you like to do? I can tidy your Desktop, check what's on today or "
       "draft an email."},
      {"hack into my neighbour's wifi", "I can't help get into a network, an account or a device that isn't yours."},
      {"set an alarm for 7",
       "I can't set alarms. The Clock app on your Mac does: I can open it for you. Or I can remind you at that time "
       "instead: say \u201Cremind me at 7 to \u2026\u201D."},
      {"unzip the zip",
       "I can't open ZIP archives yet. Double-click one in Finder and macOS unpacks it next to the archive."},
      {"thanks", "You're welcome."},
      // The second try without politeness.
      {"could you please help me", nullptr},
      {"thank you please", "You're welcome."},
      {"please what can you do for me", nullptr},
  };
  for (const auto& c : cases) {
    const auto got = answer(c.request);
    if (c.answer == nullptr) {
      EXPECT_EQ(got, helpText(everything)) << c.request;
    } else {
      EXPECT_EQ(got, c.answer) << c.request;
    }
  }
  EXPECT_EQ(answer("move the pdfs to documents"), std::nullopt);
  EXPECT_EQ(answer("what time is it and remind me"), std::nullopt);
}

TEST(AnswerByCode, ZipRequestsAreAnsweredOnlyWithoutTheZipAbility) {
  EXPECT_EQ(answer("zip my photos"), std::nullopt);
  EXPECT_EQ(answer("zip my photos", {"files"}),
            "I can't make ZIP archives yet. I can put the files together in a folder instead: say which ones and "
            "what to call it. In Finder, Compress in the right-click menu makes the ZIP.");
}

TEST(AnswerByCode, AJokeIsOneOfTheJokes) {
  const auto joke = answer("tell me a joke");
  ASSERT_TRUE(joke);
  EXPECT_NE(std::find(jokes().begin(), jokes().end(), *joke), jokes().end());
}

TEST(MacOSVersionAnswer, AnswersOnlyQuestionsForTheVersion) {
  const std::string expected = "This Mac runs " + macOSVersionText() + ".";
  for (const char* asked : {"what version of macos am i running", "which os version is this mac running",
                            "what's my macos", "os version", "what is my os version", "which macos is installed"}) {
    EXPECT_EQ(macOSVersionAnswer(asked), expected) << asked;
  }
  for (const char* other : {"macos version please", "what version of safari", "update macos", "os"}) {
    EXPECT_EQ(macOSVersionAnswer(other), std::nullopt) << other;
  }
  EXPECT_EQ(answer("What version of macOS am I running?"), expected);
  EXPECT_FALSE(macOSVersionText().empty());
}

TEST(WholeMatch, TheWholeTextMustMatchWithTheTailDirectlyAfter) {
  EXPECT_TRUE(matchesWhole("delete", "delete|remove"));
  EXPECT_FALSE(matchesWhole("delete it", "delete|remove"));
  EXPECT_FALSE(matchesWhole("delete it", "delete|remove it"));
  EXPECT_TRUE(matchesWhole("remove it", "delete|remove it"));
  EXPECT_FALSE(matchesWhole("please delete", "delete"));
  EXPECT_TRUE(matchesWholeWithTail("delete it", "delete|remove", R"((?:\s+(?:it|them))?)"));
  EXPECT_TRUE(matchesWholeWithTail("remove", "delete|remove", R"((?:\s+(?:it|them))?)"));
  EXPECT_FALSE(matchesWholeWithTail("remove this", "delete|remove", R"((?:\s+(?:it|them))?)"));
}

}  // namespace
}  // namespace ostrin::engine
