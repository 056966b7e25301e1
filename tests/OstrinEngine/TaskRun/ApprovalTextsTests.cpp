#include "FakeTools.hpp"
#include "MadeChanges.hpp"
#include "OstrinEngine/TaskRun/ApprovalTexts.hpp"
#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using namespace fakes;

using K = Change::Kind;
using Grounding::Stray;

const Locale english{"en_US"};

using changes::change;

std::vector<Change> many(K kind, std::size_t count, const std::string& folder = "/h/Desktop") {
  std::vector<Change> changes;
  for (std::size_t i = 0; i < count; ++i) changes.push_back(change(kind, folder + "/f" + std::to_string(i)));
  return changes;
}

std::vector<Change> joined(std::vector<Change> a, const std::vector<Change>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ApprovalTitle, NamesWhatTheStepWouldDo) {
  const ToolSpec files = specNamed("move_files", {}, {.tier = RiskTier::reversibleWrite});
  ToolSpec moveTitled = files;
  moveTitled.title = "Move files.";
  const ToolSpec mail = specNamed("send_mail", {}, {.tier = RiskTier::outward});
  struct Case {
    const char* what;
    const ToolSpec* spec;
    std::vector<Change> changes;
    std::string title;
  };
  const Case cases[] = {
      {"an outward tool", &mail, {}, "Send this off your Mac?"},
      {"a change that sends", &files, {change(K::sent, "x"), change(K::moved, "/a")}, "Send this off your Mac?"},
      {"one change", &files, {change(K::moved, "/a", {}, " Move a to B. ")}, "Move a to B?"},
      {"no change", &moveTitled, {}, "Move files?"},
      {"all deleted", &files, many(K::deleted, 2), "Delete 2 items for good?"},
      {"trash of files", &files, many(K::trashed, 1234), "Move 1,234 items to the Trash?"},
      {"trash of items", &files, {change(K::trashed, "notes:1"), change(K::trashed, "/a")}, "Delete 2 items?"},
      {"apps quit", &files, many(K::quit, 3), "Quit 3 apps?"},
      {"copies to the Desktop", &files, many(K::copied, 2), "Copy 2 items to your Desktop?"},
      {"moves to one folder", &files, many(K::moved, 2, "/h/Taxes"), "Move 2 items to Taxes?"},
      {"moves to the top of the disk", &files, many(K::moved, 2, ""), "Move 2 items?"},
      {"renames", &files, many(K::renamed, 2), "Rename 2 items?"},
      {"some deleted", &files, joined(many(K::deleted, 3), many(K::moved, 2)),
       "A tool: 5 items, 3 of them deleted for good?"},
      {"mixed", &files, joined(many(K::created, 1), many(K::moved, 2)), "A tool: 3 items?"},
  };
  for (const auto& c : cases) EXPECT_EQ(approvalTitle(*c.spec, c.changes, english), c.title) << c.what;
}

TEST(ApprovalText, LabelsTheButtonThatSaysYes) {
  const ToolSpec files = specNamed("move_files", {}, {.tier = RiskTier::reversibleWrite});
  const ToolSpec mail = specNamed("send_mail", {}, {.tier = RiskTier::outward});
  struct Case {
    const char* what;
    const ToolSpec* spec;
    std::vector<Change> changes;
    std::string label;
  };
  const Case cases[] = {
      {"some deleted", &files, joined(many(K::deleted, 3), many(K::moved, 2)),
       "Delete 3 items for good and make 2 other changes"},
      {"one deleted, one other", &files, joined(many(K::deleted, 1), many(K::moved, 1)),
       "Delete 1 item for good and make 1 other change"},
      {"an outward tool", &mail, {}, "Send"},
      {"no change", &files, {}, "Continue"},
      {"a sent change", &files, {change(K::sent, "x")}, "Send"},
      {"kinds mixed", &files, joined(many(K::created, 1), many(K::moved, 1)), "Continue"},
      {"quitting Safari", &files, {change(K::quit, "/Applications/Safari.APP")}, "Quit Safari"},
      {"a move named by where it came from", &files, {change(K::moved, "/h/B/new.txt", "/h/a.txt")}, "Move a.txt"},
      {"a name of 29 characters", &files, {change(K::created, "/h/" + std::string(29, 'n'))}, "Create 1 item"},
      {"a name of 28 characters", &files, {change(K::created, "/h/" + std::string(28, 'n'))},
       "Create " + std::string(28, 'n')},
      {"trash of files", &files, many(K::trashed, 1234), "Move 1,234 items to the Trash"},
      {"trash of items", &files, {change(K::trashed, "notes:1")}, "Delete notes:1"},
      {"all deleted", &files, many(K::deleted, 2), "Delete 2 items for good"},
      {"apps opened", &files, many(K::launched, 2), "Open 2 apps"},
      {"settings", &files, many(K::setting, 2), "Change 2 items"},
  };
  for (const auto& c : cases) EXPECT_EQ(approvalText(*c.spec, c.changes, english), c.label) << c.what;
}

TEST(AllUndoableKinds, HoldsOnlyForChangesThatCanBePutBack) {
  EXPECT_FALSE(allUndoableKinds({}));
  EXPECT_TRUE(allUndoableKinds(joined(many(K::trashed, 2), many(K::setting, 1))));
  EXPECT_FALSE(allUndoableKinds(joined(many(K::moved, 2), many(K::deleted, 1))));
  EXPECT_FALSE(allUndoableKinds(many(K::modified, 1)));
}

TEST(TypedWordsCheck, TellsTheStraysAndTheAddressesNobodyTyped) {
  const std::vector<Change> two = many(K::trashed, 2);
  const std::vector<Stray> items{{Stray::What::item, "Desktop/a"}, {Stray::What::item, "Desktop/b"}};
  const std::string long130 = "https://example.org/" + std::string(110, 'p');
  EXPECT_EQ(typedWordsCheck({}, {}, two, true), std::nullopt);
  EXPECT_EQ(typedWordsCheck(items, {}, two, true), std::nullopt);
  EXPECT_EQ(typedWordsCheck(items, {}, two, false), "Check what it takes: Desktop/a and Desktop/b.");
  EXPECT_EQ(typedWordsCheck({items[0]}, {}, two, true), "Check what it takes: Desktop/a.");
  EXPECT_EQ(typedWordsCheck({}, {"https://a.org"}, two, false),
            "The text holds a web address you did not type: https://a.org.");
  EXPECT_EQ(typedWordsCheck({{Stray::What::destination, "Taxes"}}, {long130, "www.b.org", "www.c.org"}, two, true),
            "Check where they go: Taxes. The text holds web addresses you did not type: " + long130.substr(0, 120) +
                " \u2026(cut), www.b.org, and 1 more.");
}

TEST(PlanChangesQuestion, NamesEveryKindOfChangeOnce) {
  const ToolSpec files = specNamed("organize", {}, {.tier = RiskTier::destructive});
  Change folder = change(K::created, "/h/A");
  folder.isFolder = true;
  Change otherFolder = change(K::created, "/h/B");
  otherFolder.isFolder = true;
  EXPECT_EQ(planChangesQuestion(joined({folder, otherFolder}, joined(many(K::moved, 5), many(K::deleted, 1))), files,
                                english),
            "Make 2 folders, move 5 items and delete 1 item for good?");
  EXPECT_EQ(planChangesQuestion(joined(many(K::trashed, 2), {change(K::trashed, "notes:1")}), files, english),
            "Move 2 items to the Trash and delete 1 item?");
  EXPECT_EQ(planChangesQuestion(many(K::moved, 3, "/h/Taxes"), files, english), "Move 3 items to Taxes?");
  EXPECT_EQ(planChangesQuestion(joined(many(K::quit, 2), many(K::moved, 1)), files, english),
            approvalTitle(files, joined(many(K::quit, 2), many(K::moved, 1)), english));
}

TEST(WebConsentRequest, AsksOnceAndSaysWhereTheWordsGo) {
  const ApprovalRequest search = webConsentRequest(webSearchTool()->spec(), {{"query", "best pizza"}}, 2);
  EXPECT_EQ(search.title, "Use the internet for this?");
  EXPECT_EQ(search.tier, RiskTier::read);
  ASSERT_EQ(search.changes.size(), 1u);
  EXPECT_EQ(search.changes[0].kind, K::sent);
  EXPECT_EQ(search.changes[0].path, "");
  EXPECT_EQ(search.changes[0].summary,
            "\u201Cbest pizza\u201D goes to Ostrin's relay, which asks Brave Search for it. Brave sees the relay, not "
            "this Mac.");
  EXPECT_EQ(search.payload, "best pizza");
  EXPECT_EQ(search.confirmLabel, "Allow");
  EXPECT_EQ(search.declineLabel, "Don't Allow");
  EXPECT_FALSE(search.undoable);
  EXPECT_EQ(search.step, 2);
  EXPECT_EQ(search.outbound, Outbound::forSource("best pizza", WebSource::openWeb));
  EXPECT_EQ(search.whoSeesAddress,
            "The relay sees this Mac's IP address and keeps no record of it; Brave does not see it.");

  const ToolSpec page = readPageTool()->spec();
  EXPECT_EQ(webConsentRequest(page, {{"url", "https://news.example.org/a?b=1"}}, 0).changes[0].summary,
            "A request for https://news.example.org/a?b=1 goes to news.example.org.");
  EXPECT_EQ(webConsentRequest(page, {{"url", "news.example.org/a"}}, 0).changes[0].summary,
            "\u201Cnews.example.org/a\u201D goes over the internet.");

  const ToolSpec two = specNamed("send_pair", {parameterNamed("a", ParameterRole::text, false, false, true),
                                               parameterNamed("b", ParameterRole::text, false, false, true)},
                                 {.effects = {Effect::network}});
  const ApprovalRequest pair = webConsentRequest(two, {{"a", "x.org"}, {"b", "y.org"}}, 1);
  EXPECT_EQ(pair.changes[0].summary, "\u201Cx.org y.org\u201D goes over the internet.");
  EXPECT_EQ(pair.outbound.size(), 2u);
  EXPECT_EQ(pair.whoSeesAddress, "Whoever receives it sees this Mac's IP address.");
}

}  // namespace
}  // namespace ostrin::engine
