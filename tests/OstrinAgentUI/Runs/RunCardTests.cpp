#include "OstrinAgentUI/Runs/RunCard.hpp"
#include "RunFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace fixtures;
constexpr std::string_view cardApp = "Ostrin Kivo";

RunState cardRunWith(std::vector<Change> changes, Outcome outcome = Outcome::completed) {
  RunState run(UUID::random(), "tidy", runFixtureStart());
  run.receipt = receiptOf(outcome, std::move(changes), true);
  return run;
}

}  // namespace

TEST(RunCards, UndoneLineCountsWhatIsBack) {
  const auto a = fileChange(Change::Kind::moved, "/h/a");
  const auto b = fileChange(Change::Kind::moved, "/h/b");
  const auto c = fileChange(Change::Kind::moved, "/h/c");
  auto run = cardRunWith({a, b, c});
  run.answer = "Moved three files.";
  EXPECT_FALSE(RunCard::undoneLineOf(run));
  run.undone({a});
  EXPECT_EQ(RunCard::undoneLineOf(run), "Undone in part since: 1 item is back as it was.");
  const RunCard card(run, true, cardApp);
  EXPECT_TRUE(card.answerQuiet);
  EXPECT_EQ(card.changesPutBack, (std::vector<bool>{true, false, false}));
  run.undone({b, c});
  EXPECT_EQ(RunCard::undoneLineOf(run), "Undone since: everything this changed is back as it was.");
}

TEST(RunCards, ChangeListShowsOnlyWhenItSaysMore) {
  EXPECT_FALSE(RunCard::listsChanges(cardRunWith({fileChange(Change::Kind::moved, "/h/a", "Moved a.pdf.")}), cardApp));
  EXPECT_TRUE(RunCard::listsChanges(cardRunWith({fileChange(Change::Kind::moved, "/h/a", "Moved a.pdf"),
                                                 fileChange(Change::Kind::moved, "/h/b", "Moved b.pdf")}),
                                    cardApp));
  EXPECT_FALSE(RunCard::listsChanges(cardRunWith({}), cardApp));
}

TEST(RunCards, OfferShowsOnTheLastEndedTurnAndBlankAnswersDoNot) {
  auto run = cardRunWith({}, Outcome::answered);
  run.receipt->context = TurnContext{};
  run.receipt->context->offer = ReplyOffer{};
  run.receipt->context->offer->title = "Show me";
  run.answer = " \n ";
  EXPECT_EQ(RunCard(run, true, cardApp).offerTitle, "Show me");
  EXPECT_FALSE(RunCard(run, false, cardApp).offerTitle);
  EXPECT_FALSE(RunCard(run, true, cardApp).answer);

  RunState working(UUID::random(), "tidy", runFixtureStart());
  working.questions.push_back({approvalAbout(std::nullopt, {fileChange(Change::Kind::trashed, "/h/a", "Trash a")}),
                               RunState::Question::Waiting{}, std::nullopt});
  const RunCard asking(working, true, cardApp);
  ASSERT_TRUE(asking.question);
  EXPECT_EQ(asking.question->changes, std::vector<std::string>{"Trash a"});
  EXPECT_EQ(asking.question->declineLabel, "Not now");
  EXPECT_EQ(asking.question->note, "It goes to the Trash. You can undo this.");
  EXPECT_TRUE(asking.working);
}

}  // namespace ostrin
