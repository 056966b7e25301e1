#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Network/OpenWeb.hpp"
#include "OstrinSpec/Runs/TurnContext.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

const UUID turnRunId = *UUID::fromString("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const char* const turnRunText = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

TurnContext fullContext() {
  FollowUp followUp{"When should I do it? Say a day and a time, like every Friday at 5.",
                    "remind me to water the plants",
                    {{"when", " ", {"at", "on"}, std::nullopt}, {"name", " called ", {"called", "named"}, "it"}},
                    {{"Anna Berg (work)", {"anna berg", "anna", "berg", "work"}, "anna", "Anna Berg"}}};
  return {"remind me to water the plants",
          "schedule_or_remind",
          followUp,
          {"/home/ana/a.txt", "/home/ana/b.txt"},
          {"Mail"},
          "Oslo",
          "weather in {}",
          turnRunId,
          true,
          ReplyOffer::connectOffer(Connection::reminders),
          {"P1"},
          "Left out 3 hidden files."};
}

TEST(TurnContext, AContextWithOnlyRequestAndRunReadsWithEmptyListsAndWritesThemBack) {
  const std::string text = std::string(R"({"request":"tidy my desktop","run":")") + turnRunText + R"("})";
  const auto context = decodedFromText<TurnContext>(text);
  EXPECT_EQ(context, (TurnContext{"tidy my desktop",
                                  std::nullopt,
                                  std::nullopt,
                                  {},
                                  {},
                                  std::nullopt,
                                  std::nullopt,
                                  turnRunId,
                                  false,
                                  std::nullopt,
                                  {},
                                  std::nullopt}));
  EXPECT_EQ(encodedText(context), std::string(R"({"request":"tidy my desktop","files":[],"apps":[],"run":")") +
                                      turnRunText + R"(","canUndo":false,"photos":[]})");
}

TEST(TurnContext, EveryFieldWritesInFieldOrderAndReadsBack) {
  const TurnContext context = fullContext();
  const std::string text = encodedText(context);
  EXPECT_EQ(text,
            std::string(R"({"request":"remind me to water the plants","intent":"schedule_or_remind",)") +
                R"("followUp":{"question":"When should I do it? Say a day and a time, like every Friday at 5.",)" +
                R"("request":"remind me to water the plants",)" +
                R"("joins":[{"slot":"when","glue":" ","cues":["at","on"]},)" +
                R"({"slot":"name","glue":" called ","cues":["called","named"],"replacing":"it"}],)" +
                R"J("options":[{"label":"Anna Berg (work)","words":["anna berg","anna","berg","work"],)J" +
                R"("replacing":"anna","with":"Anna Berg"}]},)" +
                R"("files":["/home/ana/a.txt","/home/ana/b.txt"],"apps":["Mail"],"subject":"Oslo",)" +
                R"("frame":"weather in {}","run":")" + turnRunText + R"(","canUndo":true,)" +
                R"("offer":{"title":"Connect Reminders","request":"Connect Reminders","connects":"reminders"},)" +
                R"("photos":["P1"],"filesLeftOut":"Left out 3 hidden files."})");
  EXPECT_EQ(decodedFromText<TurnContext>(text), context);
}

TEST(TurnContext, MissingListsAndNullsReadAsEmptyOrNone) {
  const std::string text = std::string(R"({"request":"r","run":")") + turnRunText +
                           R"(","files":null,"intent":null,"canUndo":null,"unknown":[1,2]})";
  const auto context = decodedFromText<TurnContext>(text);
  EXPECT_TRUE(context.files.empty());
  EXPECT_EQ(context.intent, std::nullopt);
  EXPECT_FALSE(context.canUndo);
}

TEST(TurnContext, WrongOrMissingRequiredValuesFailToRead) {
  const std::string run = std::string(R"("run":")") + turnRunText + R"(")";
  const std::string cases[] = {
      R"({"request":"r"})",
      "{" + run + "}",
      R"({"request":"r","run":"not-a-uuid"})",
      R"({"request":7,)" + run + "}",
      R"({"request":"r",)" + run + R"(,"files":[1]})",
      R"({"request":"r",)" + run + R"(,"files":"a.txt"})",
      R"({"request":"r",)" + run + R"(,"canUndo":"yes"})",
      R"({"request":"r",)" + run + R"(,"intent":3})",
      // The nested records read strictly.
      R"({"request":"r",)" + run + R"(,"followUp":{"question":"q","request":"r","joins":[]}})",
      R"({"request":"r",)" + run +
          R"(,"followUp":{"question":"q","request":"r","joins":[{"slot":"s","glue":" "}],"options":[]}})",
      R"({"request":"r",)" + run +
          R"(,"followUp":{"question":"q","request":"r","joins":[],"options":[{"label":"l","words":[],"replacing":"x"}]}})",
      R"({"request":"r",)" + run + R"(,"offer":{"title":"t"}})",
      R"({"request":"r",)" + run + R"(,"offer":{"title":"t","request":"t","connects":"reminder"}})",
      "[]",
  };
  for (const auto& text : cases) EXPECT_THROW(decodedFromText<TurnContext>(text), CodingError) << text;
}

TEST(TurnContext, ComparesAndHashesOverEveryField) {
  const TurnContext context = fullContext();
  TurnContext otherRun = context;
  otherRun.run = UUID::random();
  TurnContext otherOffer = context;
  otherOffer.offer->opens = "x";
  TurnContext otherOption = context;
  otherOption.followUp->options[0].with = "Anna";
  const std::unordered_set<TurnContext> contexts{context, fullContext(), otherRun, otherOffer, otherOption};
  EXPECT_EQ(contexts.size(), 4U);
}

TEST(FollowUpOption, ChoicesAreMadeFromTheFirstFourLabels) {
  struct Case {
    const char* name;
    std::string label;
    std::string replacing;
    FollowUp::Option option;
  };
  const Case cases[] = {
      {"a label naming the replaced word", "Work", "work", {"Work", {"work"}, "work", "Work"}},
      {"parts after the first in brackets",
       "Anna Berg, work, Oslo",
       "anna",
       {"Anna Berg (work, Oslo)", {"anna berg", "berg", "work", "oslo"}, "anna", "Anna Berg"}},
      {"common name words left out",
       "The Acme Inc, Oslo",
       "acme",
       {"The Acme Inc (Oslo)", {"the acme inc", "oslo"}, "acme", "The Acme Inc"}},
      {"only commas and spaces", " , ", "x", {" , ", {" , "}, "x", " , "}},
      {"spaces and tabs trimmed, empty parts dropped",
       "\tBob Lee ,, \t Tromsø ",
       "him",
       {"Bob Lee (Tromsø)", {"bob lee", "bob", "lee", "tromsø"}, "him", "Bob Lee"}},
      {"short words left out, repeats kept",
       "Al Jo Max Max",
       "her",
       {"Al Jo Max Max", {"al jo max max", "max", "max"}, "her", "Al Jo Max Max"}},
      {"the replaced word compared lowercased",
       "Oslo Office",
       "OSLO",
       {"Oslo Office", {"oslo office", "office"}, "OSLO", "Oslo Office"}},
  };
  for (const auto& c : cases) {
    const auto options = FollowUp::Option::choices({c.label}, c.replacing);
    ASSERT_EQ(options.size(), 1U) << c.name;
    EXPECT_EQ(options[0], c.option) << c.name;
  }

  const auto options = FollowUp::Option::choices({"One", "Two", "Three", "Four", "Five", "Six"}, "it");
  ASSERT_EQ(options.size(), 4U);
  EXPECT_EQ(options[0].label, "One");
  EXPECT_EQ(options[3].label, "Four");
  EXPECT_TRUE(FollowUp::Option::choices({}, "it").empty());
}

TEST(OrList, JoinsWithCommasAndAFinalOr) {
  struct Case {
    std::vector<std::string> words;
    const char* phrase;
  };
  const Case cases[] = {
      {{}, ""},
      {{"x"}, "x"},
      {{"x", "y"}, "x or y"},
      {{"x", "y", "z"}, "x, y or z"},
      {{"Mail", "Notes", "Calendar", "Photos"}, "Mail, Notes, Calendar or Photos"},
  };
  for (const auto& c : cases) EXPECT_EQ(orList(c.words), c.phrase);
}

TEST(ReplyOffer, FixedOffersAndTheirJSON) {
  struct Case {
    ReplyOffer offer;
    const char* json;
  };
  const Case cases[] = {
      {ReplyOffer::openCleanUp(), R"({"title":"Open Clean Up","request":"Open Clean Up","shows":"cleanUp"})"},
      {OpenWeb::offer("tides in Bergen"),
       R"({"title":"Search in Safari","request":"Search in Safari","searches":"tides in Bergen"})"},
      {ReplyOffer::connectOffer(Connection::calendar),
       R"({"title":"Connect Calendar","request":"Connect Calendar","connects":"calendar"})"},
      {ReplyOffer::openPrivacySettings(Connection::notes),
       R"({"title":"Open System Settings","request":"Open System Settings",)"
       R"("opens":"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_Automation"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.offer), c.json);
    EXPECT_EQ(decodedFromText<ReplyOffer>(c.json), c.offer);
  }
  EXPECT_EQ(ReplyOffer::cleanUpPage, "cleanUp");
  EXPECT_EQ(OpenWeb::sentence,
            "Ostrin doesn't search the web itself. Search in Safari looks it up with your own search engine. "
            "Nothing was sent.");
  EXPECT_EQ(OpenWeb::title, "Search in Safari");
}

}  // namespace
}  // namespace ostrin
