#include "OstrinEngine/Driver/Continuing.hpp"

#include "OstrinSpec/Compiling/RequestCompiler.hpp"

#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using Reading = Continuing::Reading;

Reading answers(std::string request, std::optional<std::string> intent) {
  return {Reading::Answers{std::move(request), std::move(intent)}};
}
Reading refers(std::string request) {
  return {Reading::Refers{std::move(request)}};
}
const Reading isNew{Reading::New{}};
const Reading dismissed{Reading::Dismissed{}};
const Reading undo{Reading::Undo{}};
const Reading unclear{Reading::Unclear{}};

TurnContext turn(std::string request = "list my downloads", std::optional<std::string> intent = "find_files") {
  TurnContext context;
  context.request = std::move(request);
  context.intent = std::move(intent);
  return context;
}

TurnContext withFollowUp(FollowUp followUp) {
  TurnContext context = turn("delete", "organize_files");
  context.followUp = std::move(followUp);
  return context;
}

TurnContext withOffer(ReplyOffer offer) {
  TurnContext context = turn("what's on today", "calendar");
  context.offer = std::move(offer);
  return context;
}

const FollowUp deleteWhat{"What should I delete?", "delete", {{"files", " ", {}, std::nullopt}}, {}};

TEST(ContinuingRead, UndoComesBeforeOffersAndQuestions) {
  const TurnContext open = withFollowUp(deleteWhat);
  for (const char* reply : {"undo that", "please revert everything", "Oops, put it back please",
                            "change them back the way they were", "go back", "take it back", "Undo!"}) {
    EXPECT_EQ(Continuing::read(reply, open), undo) << reply;
    EXPECT_EQ(Continuing::read(reply, turn()), undo) << reply;
  }
  EXPECT_EQ(Continuing::read("go back home", turn()), isNew);
  EXPECT_EQ(Continuing::read(".", open), isNew);
  EXPECT_EQ(Continuing::read("?!", open), isNew);
}

TEST(ContinuingRead, AnOfferThatSendsARequestIsTakenByOnOffOrAssent) {
  const TurnContext lowPower = withOffer({"Turn on Low Power Mode", "turn on low power mode", {}, {}, {}, {}});
  const Reading taken = refers("turn on low power mode");
  EXPECT_EQ(Continuing::read("ok turn it on", lowPower), taken);
  EXPECT_EQ(Continuing::read("on please", lowPower), taken);
  EXPECT_EQ(Continuing::read("sure", lowPower), taken);
  EXPECT_EQ(Continuing::read("off", lowPower), isNew);
  EXPECT_EQ(Continuing::read("thanks", lowPower), isNew);
  // The title test is a plain substring test.
  EXPECT_EQ(Continuing::read("on", withOffer({"Turn off notifications", "turn off notifications", {}, {}, {}, {}})),
            refers("turn off notifications"));
}

TEST(ContinuingRead, AnOfferThatConnectsASourceRunsThePreviousRequestAgain) {
  const TurnContext calendar = withOffer(ReplyOffer::connectOffer(Connection::calendar));
  EXPECT_EQ(Continuing::read("yes", calendar), answers("what's on today", "calendar"));
  EXPECT_EQ(Continuing::read("connect my calendar please", calendar), answers("what's on today", "calendar"));
  EXPECT_EQ(Continuing::read("connect reminders", calendar), isNew);
}

TEST(ContinuingRead, AFollowUpIsAnsweredDismissedOrLeftForANewRequest) {
  const TurnContext open = withFollowUp(deleteWhat);
  for (const char* reply : {"no thanks", "nevermind", "cancel that", "don't", "Never mind."}) {
    EXPECT_EQ(Continuing::read(reply, open), dismissed) << reply;
  }
  EXPECT_EQ(Continuing::read("no, use the other one", open), answers("delete no, use the other one", "organize_files"));
  EXPECT_EQ(Continuing::read("the old invoices", open), answers("delete the old invoices", "organize_files"));
  EXPECT_EQ(Continuing::read("open Safari", open), isNew);
  EXPECT_EQ(Continuing::read("what's the weather", open), isNew);
  EXPECT_EQ(Continuing::read("anything", withFollowUp(FollowUp{"Sure. What would you like me to do?", "do it", {}, {}})),
            isNew);
  const FollowUp choice{"Which one?", "call Sam", {}, FollowUp::Option::choices({"Sam Work", "Sam Home"}, "Sam")};
  EXPECT_EQ(Continuing::read("both", withFollowUp(choice)), unclear);
}

TEST(ContinuingRead, WithoutAnOfferOrQuestionARequestMayReferBack) {
  TurnContext listed = turn();
  listed.files = {"/h/a.pdf", "/h/b.jpg", "/h/c.pdf"};
  EXPECT_EQ(Continuing::read("delete them", listed), refers("delete them\n/h/a.pdf\n/h/b.jpg\n/h/c.pdf"));
  EXPECT_EQ(Continuing::read("what time is it", listed), isNew);
  EXPECT_EQ(Continuing::read("tidy my desktop", listed), isNew);
}

TEST(ReplyCore, DropsFillersAndLeadIns) {
  const std::pair<const char*, const char*> cases[] = {
      {"Thanks! Call it Budget 2025.", "Budget 2025"},
      {"ok so it's tomorrow", "tomorrow"},
      {"umm, say: hello there", "hello there"},
      {"yes", "yes"},
      {"make a folder called Trips and put it in Documents", "make a folder called Trips in Documents"},
      {"my name is Anna Berg", "Anna Berg"},
      {"my name is anna", "my name is anna"},
      {"her email is anna@example.com", "anna@example.com"},
      {"  Move them to Desktop, then  \nsecond line", "Move them to Desktop"},
      {"", ""},
  };
  for (const auto& [reply, core] : cases) EXPECT_EQ(Continuing::replyCore(reply), core) << reply;
}

TEST(IsAssent, NeedsAWordOfAssent) {
  for (const char* yes : {"yes", "oh yes, thanks", "sure, go ahead!", "that'd be great", "ok ok"}) {
    EXPECT_TRUE(Continuing::isAssent(yes)) << yes;
  }
  for (const char* no : {"oh", "thanks", "thank you", "yes but later", "no"}) EXPECT_FALSE(Continuing::isAssent(no)) << no;
}

TEST(AcceptsOffer, ByItsWordsAnAssentOrConnectWords) {
  const ReplyOffer calendar = ReplyOffer::connectOffer(Connection::calendar);
  EXPECT_TRUE(Continuing::acceptsOffer("connect my calendar please", calendar));
  EXPECT_TRUE(Continuing::acceptsOffer("allow access to your calendar", calendar));
  EXPECT_TRUE(Continuing::acceptsOffer(" connect calendar!", calendar));
  EXPECT_FALSE(Continuing::acceptsOffer("connect my mail", calendar));
  EXPECT_FALSE(Continuing::acceptsOffer("my calendar please", calendar));
  EXPECT_TRUE(Continuing::acceptsOffer("connect my mail", ReplyOffer::connectOffer(Connection::mail)));
}

TEST(RefersWithPronoun, TellsPointingWordsFromCountsAndMeasures) {
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"open", "it"}, true},          {{"wait", "one", "minute"}, false}, {{"one", "of", "them"}, true},
      {{"within", "one", "day"}, false}, {{"that", "much"}, false},       {{"this"}, true},
      {{"make", "it", "louder"}, true}, {{"seats", "for", "one", "person"}, false},
      {{"invite", "one", "person"}, true}, {{"for", "one", "them"}, true}, {{"this", "week"}, false},
      {{"turn", "up", "the", "volume"}, false}};
  for (const auto& [words, refers] : cases) EXPECT_EQ(Continuing::refersWithPronoun(words), refers) << words.front();
}

// A compiler that reads a fixed set of requests alone.
class ReadingCompiler final : public RequestCompiler, public ReadsAlone {
 public:
  ReadingCompiler(std::string domain, std::set<std::string, std::less<>> alone)
      : domain_(std::move(domain)), alone_(std::move(alone)) {}
  std::string domain() const override { return domain_; }
  std::string intent() const override { return "intent"; }
  bool claims(std::string_view, std::string_view, std::stop_token) override { return false; }
  Compilation compile(std::string_view, const std::set<std::string, std::less<>>&, TypedAsking&,
                      std::stop_token) override {
    throw std::logic_error("never compiled here");
  }
  std::string follow(const Compilation&, const std::vector<StepOutcome>&, std::stop_token) override {
    throw std::logic_error("never followed here");
  }
  bool readAlone(std::string_view request, std::stop_token) override { return alone_.contains(request); }

 private:
  std::string domain_;
  std::set<std::string, std::less<>> alone_;
};

TEST(StandsAlone, AMacRequestReadAloneIsNotJoinedWithThePreviousTurn) {
  const auto settings = std::make_shared<ReadingCompiler>(
      "system", std::set<std::string, std::less<>>{"turn on dark mode", "turn it off", "mute\n/h/a.txt"});
  const auto calendar = std::make_shared<ReadingCompiler>("calendar", std::set<std::string, std::less<>>{"remind me at 5"});
  const std::vector<std::shared_ptr<RequestCompiler>> compilers{calendar, settings};
  const std::stop_source stop;
  EXPECT_TRUE(Continuing::standsAlone("turn on dark mode", compilers, stop.get_token()));
  // Only the compilers of requests about the Mac itself are asked.
  EXPECT_FALSE(Continuing::standsAlone("remind me at 5", compilers, stop.get_token()));
  // A pronoun that points back, or a listed item, keeps the request with the turn.
  EXPECT_FALSE(Continuing::standsAlone("turn it off", compilers, stop.get_token()));
  EXPECT_FALSE(Continuing::standsAlone("mute\n/h/a.txt", compilers, stop.get_token()));
  EXPECT_FALSE(Continuing::standsAlone("turn on dark mode", {}, stop.get_token()));
}

}  // namespace
}  // namespace ostrin::engine
