#include "OstrinSpec/Compiling/Compilation.hpp"
#include "OstrinSpec/Compiling/PermissionSheet.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Compiling/StepOutcome.hpp"
#include "OstrinSpec/Decisions/TypedAsking.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

namespace ostrin {
namespace {

using Ending = Compilation::Ending;

const FollowUp whichOne{"Which one?", "open the report", {}, {}};
const ReplyOffer openCalendar{"Open Calendar", "open calendar", std::nullopt, std::nullopt, std::nullopt, "calendar"};
const std::vector<Chip> chips{{"Calendar", "Today"}};

Compilation replyOf(std::optional<std::string> said, Ending ending, std::vector<Chip> chips,
                    std::optional<FollowUp> followUp, std::optional<ReplyOffer> offer) {
  return {"", {}, std::move(said), ending, std::move(chips), {}, nullptr, std::move(followUp), std::move(offer), false};
}

TEST(Compilation, BuildersFillEveryField) {
  Compilation notMine = replyOf(std::nullopt, Ending::unable, {}, std::nullopt, std::nullopt);
  notMine.notMine = true;
  struct Case {
    const char* builder;
    Compilation built;
    Compilation expected;
  };
  const Case cases[] = {
      {"answered", Compilation::answered("Nothing is on today.", openCalendar, chips),
       replyOf("Nothing is on today.", Ending::answered, chips, std::nullopt, openCalendar)},
      {"answered without offer or chips", Compilation::answered("Done."),
       replyOf("Done.", Ending::answered, {}, std::nullopt, std::nullopt)},
      {"finished", Compilation::finished("That can't be done here.", Ending::declined, chips),
       replyOf("That can't be done here.", Ending::declined, chips, std::nullopt, std::nullopt)},
      {"asking", Compilation::asking(whichOne, chips),
       replyOf("Which one?", Ending::asking, chips, whichOne, std::nullopt)},
      {"needsConnection with its own words", Compilation::needsConnection(Connection::mail, "No mail today.", chips),
       replyOf("No mail today.", Ending::answered, chips, std::nullopt,
               ReplyOffer::openPrivacySettings(Connection::mail))},
      {"notMine", Compilation::notMineValue(), notMine},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.built, c.expected) << c.builder;
    EXPECT_EQ(c.built.notMine, std::string_view(c.builder) == "notMine") << c.builder;
    EXPECT_TRUE(c.built.memo.isNull()) << c.builder;
  }
}

TEST(Compilation, AnUnallowedSourceSaysSoAndOffersItsSettings) {
  const Compilation photos = Compilation::needsConnection(Connection::photos);
  EXPECT_EQ(photos.said,
            "Ostrin isn't allowed to use your photos. To allow it later, open System Settings, then Privacy & "
            "Security, then Photos.");
  EXPECT_EQ(photos.ending, Ending::answered);
  ASSERT_TRUE(photos.offer.has_value());
  EXPECT_EQ(photos.offer->title, "Open System Settings");
  EXPECT_EQ(photos.offer->opens,
            "x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_Photos");
  EXPECT_TRUE(photos.steps.empty());
}

TEST(PermissionSheet, ForAConnectionTakesItsTexts) {
  const PermissionSheet contacts =
      PermissionSheet::forConnection(Connection::contacts, "look people up in your contacts", std::nullopt, true);
  EXPECT_EQ(contacts,
            (PermissionSheet{
                "contacts", "Connect Contacts", "Ostrin looks people up in your contacts to know who you mean.",
                "Ostrin isn't allowed to use your contacts. To allow it later, open System "
                "Settings, then Privacy & Security, then Contacts.",
                true, Connection::contacts, "Ostrin needs your permission to look people up in your contacts."}));
  const PermissionSheet calendar =
      PermissionSheet::forConnection(Connection::calendar, "read your calendar", "Then I'll skip your events.", false);
  EXPECT_EQ(calendar.id, "calendar");
  EXPECT_EQ(calendar.refused, "Then I'll skip your events.");
  EXPECT_FALSE(calendar.isOptional);
  EXPECT_EQ(calendar.need, "Ostrin needs your permission to read your calendar.");
}

TEST(CompiledRecords, DifferInAnyOneFieldAndHashByValue) {
  const CompiledStep step{{"quit_app", {{"name", "Xcode"}}},
                          "Quit Xcode",
                          RiskTier::reversibleWrite,
                          true,
                          "It has been idle for an hour.",
                          std::nullopt,
                          "Quit",
                          true,
                          true};
  CompiledStep staysWhenAlone = step;
  staysWhenAlone.waitsWhenAlone = false;
  EXPECT_NE(step, staysWhenAlone);
  std::unordered_set<CompiledStep> steps{step, staysWhenAlone, step};
  EXPECT_EQ(steps.size(), 2U);

  PermissionSheet sheet = PermissionSheet::forConnection(Connection::notes, "add to your notes", std::nullopt, false);
  PermissionSheet otherNeed = sheet;
  otherNeed.need = "Ostrin needs your permission to read your notes.";
  EXPECT_NE(sheet, otherNeed);
  std::unordered_set<PermissionSheet> sheets{sheet, otherNeed};
  EXPECT_TRUE(sheets.contains(sheet));

  const StepOutcome done{step, StepOutcome::State::done, ToolResult{"Quit Xcode.", {}, {}, {}, {}, {}, {}, {}},
                         std::nullopt};
  StepOutcome skipped = done;
  skipped.state = StepOutcome::State::skipped;
  skipped.result.reset();
  skipped.note = "You said no to this step.";
  EXPECT_NE(done, skipped);
  std::unordered_set<StepOutcome> outcomes{done, skipped, done};
  EXPECT_TRUE(outcomes.contains(skipped));
}

TEST(CompiledRecords, RawTextsAreTheExactCaseNames) {
  EXPECT_EQ(fromString<StepOutcome::State>("done"), StepOutcome::State::done);
  EXPECT_EQ(fromString<StepOutcome::State>("Done"), std::nullopt);
  EXPECT_EQ(fromString<StepOutcome::State>("failed"), StepOutcome::State::failed);
  EXPECT_EQ(fromString<Ending>("asking"), Ending::asking);
  EXPECT_EQ(fromString<Ending>("ask"), std::nullopt);
  EXPECT_EQ(toString(Ending::declined), "declined");
}

// A compiler that gives only what every compiler must.
class BareCompiler final : public RequestCompiler {
 public:
  std::string domain() const override { return "storage"; }
  std::string intent() const override { return "manage_storage"; }
  bool claims(std::string_view, std::string_view routedIntent, std::stop_token) override {
    return routedIntent == intent();
  }
  Compilation compile(std::string_view, const std::set<std::string, std::less<>>&, TypedAsking&,
                      std::stop_token) override {
    return Compilation::answered("Your disk has room.");
  }
  std::string follow(const Compilation& compilation, const std::vector<StepOutcome>&, std::stop_token) override {
    return compilation.said.value_or("");
  }
};

TEST(RequestCompiler, ACompilerThatSaysNothingMoreNeedsReachesAndBorrowsNothing) {
  const std::shared_ptr<RequestCompiler> compiler = std::make_shared<BareCompiler>();
  const std::stop_token stop;
  EXPECT_TRUE(compiler->permissionSheets("free up space", stop).empty());
  for (const Connection connection : allCases<Connection>()) {
    EXPECT_FALSE(compiler->canReach(PermissionSheet::forConnection(connection, "look", std::nullopt, false), stop))
        << toString(connection);
  }
  EXPECT_TRUE(compiler->borrows().empty());
  EXPECT_EQ(std::dynamic_pointer_cast<ReadsAlone>(compiler), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<TakesListedFiles>(compiler), nullptr);
}

}  // namespace
}  // namespace ostrin
