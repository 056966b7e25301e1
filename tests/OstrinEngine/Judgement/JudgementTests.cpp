#include "FakeTools.hpp"
#include "FixtureFolder.hpp"
#include "MadeChanges.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/Driver/LiveWorld.hpp"
#include "OstrinSpec/Tools/OwnReach.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::engine {
namespace {

using namespace fakes;

using K = Change::Kind;

using changes::change;

class JudgementTest : public testing::Test {
 protected:
  FixtureFolder home;
  LiveWorld world;
  Scope scope{home.path(), {home / "Desktop", home / "Documents"}, {home / "Documents/Protected"}, home / ".holding"};

  void SetUp() override {
    home.folder("Desktop");
    home.folder("Documents/Protected");
    home.file("Desktop/here.txt");
    home.file("Documents/copy.txt");
  }
};

TEST_F(JudgementTest, ReadsEachChangeBackFromTheDisk) {
  struct Case {
    const char* what;
    Change change;
    std::optional<bool> inPlace;
  };
  Change item = change(K::modified, "calendar:event:1");
  item.item = ItemReference{"calendar", "event", "1"};
  const Case cases[] = {
      {"created and there", change(K::created, "Desktop/here.txt"), true},
      {"created and missing", change(K::created, "~/Desktop/gone.txt"), false},
      {"moved, the old place empty", change(K::moved, home / "Desktop/here.txt", "~/Desktop/old.txt"), true},
      {"moved, the old place still full", change(K::moved, "Documents/copy.txt", "Desktop/here.txt"), false},
      {"renamed in letter case only", change(K::renamed, "Desktop/HERE.txt", "Desktop/here.txt"), false},
      {"copied from a source that stays", change(K::copied, "Documents/copy.txt", "Desktop/here.txt"), true},
      {"copied from a source that went", change(K::copied, "Documents/copy.txt", "Desktop/gone.txt"), false},
      {"trashed and gone", change(K::trashed, "Desktop/gone.txt"), true},
      {"trashed but still there", change(K::trashed, "/trash/here.txt", "Desktop/here.txt"), false},
      {"an app opened", change(K::opened, "/Applications/Mail.app"), std::nullopt},
      {"an item", item, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Judgement::changeInPlace(c.change, scope, world), c.inPlace) << c.what;
}

TEST_F(JudgementTest, TellsEachStepsChangesInPlace) {
  const Change here = change(K::created, "Desktop/here.txt", {}, "Made here.txt.");
  const Change gone = change(K::created, "Desktop/gone.txt", {}, "Made gone.txt.");
  const Change lost = change(K::copied, "Desktop/lost.txt", {}, "Copied lost.txt.");
  const Change app = change(K::launched, "/Applications/Mail.app");
  EXPECT_EQ(Judgement::changesInPlaceText({}, scope, world), std::nullopt);
  EXPECT_EQ(Judgement::changesInPlaceText({app}, scope, world), std::nullopt);
  EXPECT_EQ(Judgement::changesInPlaceText({here, app}, scope, world), (Judgement::Check{"1 change is in place", true}));
  EXPECT_EQ(Judgement::changesInPlaceText({here, here}, scope, world),
            (Judgement::Check{"2 changes are in place", true}));
  EXPECT_EQ(Judgement::changesInPlaceText({gone, here, lost}, scope, world),
            (Judgement::Check{"Not found on disk: Made gone.txt. (and 1 more)", false}));
  EXPECT_EQ(Judgement::changesInPlaceText({here, gone}, scope, world),
            (Judgement::Check{"Not found on disk: Made gone.txt.", false}));
}

TEST_F(JudgementTest, ChecksARunsChangesTogether) {
  EXPECT_EQ(Judgement::checkChanges({}, scope, world), std::nullopt);
  EXPECT_EQ(Judgement::checkChanges({change(K::renamed, "Desktop/here.txt", "Desktop/HERE.txt")}, scope, world),
            (Judgement::Check{"The result matches what was done (1 path checked)", true}));
  const std::vector<Change> movedAndBack{change(K::moved, "Documents/here.txt", "Desktop/here.txt"),
                                         change(K::moved, "Desktop/here.txt", "Documents/here.txt")};
  EXPECT_EQ(Judgement::checkChanges(movedAndBack, scope, world),
            (Judgement::Check{"The result matches what was done (2 paths checked)", true}));
  EXPECT_EQ(Judgement::checkChanges({change(K::trashed, "Desktop/here.txt")}, scope, world),
            (Judgement::Check{"Desktop/here.txt should be gone and is still there", false}));
  EXPECT_EQ(Judgement::checkChanges({change(K::created, "Desktop/b.txt"), change(K::created, "Desktop/a.txt")}, scope,
                                    world),
            (Judgement::Check{"Desktop/a.txt should exist and does not", false}));
}

class ReachingTool : public SpecTool, public OwnReach {
 public:
  using SpecTool::SpecTool;
  bool reaches(const Change& change, const Scope&) const override { return !change.path.ends_with(".keep"); }
};

TEST_F(JudgementTest, RefusesChangesWhereAStepMayNotAct) {
  const auto files = toolNamed("move_files", {});
  const auto calendar = toolNamed("move_events", {}, {.domain = "calendar"});
  const auto storage = std::make_shared<ReachingTool>(specNamed("clean_storage", {}, {.domain = "storage"}));
  Change event = change(K::modified, "calendar:event:1", {}, "Moved lunch");
  event.item = ItemReference{"calendar", "event", "1"};
  using R = std::optional<Judgement::Refusal>;
  struct Case {
    const char* what;
    std::vector<Change> changes;
    const Tool* tool;
    R refusal;
  };
  const Case cases[] = {
      {"nothing", {}, files.get(), std::nullopt},
      {"inside the allowed folders", {change(K::moved, home / "Documents/a.txt", home / "Desktop/a.txt")}, files.get(),
       std::nullopt},
      {"a private place", {change(K::renamed, "~/.ssh/config2", "~/.ssh/config")}, files.get(),
       R{{"sealed",
          ".ssh/config2 is in a place Ostrin never changes: it holds keys, mail, messages, photos or other private "
          "data."}}},
      {"out to another folder", {change(K::moved, "/tmp/a.txt", "Desktop/a.txt")}, files.get(),
       R{{"outside-scope", "/tmp/a.txt is outside the folders Ostrin may change."}}},
      {"in from another folder", {change(K::moved, "Desktop/a.txt", "/tmp/a.txt")}, files.get(),
       R{{"outside-scope", "/tmp/a.txt is outside the folders Ostrin may change."}}},
      {"a protected folder itself", {change(K::trashed, "Documents/Protected")}, files.get(),
       R{{"protected",
          "Documents/Protected is a protected folder. It cannot be moved, renamed or deleted. Name the item inside "
          "it."}}},
      {"a file inside a protected folder", {change(K::trashed, "Documents/Protected/a.txt")}, files.get(),
       std::nullopt},
      {"an app opened anywhere", {change(K::opened, "/Applications/Mail.app")}, files.get(), std::nullopt},
      {"an event by a calendar tool", {event}, calendar.get(), std::nullopt},
      {"an event by a file tool", {event}, files.get(),
       R{{"outside-reach", "Moved lunch: not something move_files may change."}}},
      {"an event with no tool", {event}, nullptr, R{{"outside-reach", "Moved lunch: not something this step may change."}}},
      {"a tool with its own reach outside the roots", {change(K::trashed, "/var/cache/a")}, storage.get(), std::nullopt},
      {"what its own reach disowns", {change(K::trashed, "/var/cache/a.keep")}, storage.get(),
       R{{"outside-reach", "/var/cache/a.keep is not something clean_storage may touch."}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Judgement::reachRefusal(c.changes, scope, c.tool, world), c.refusal) << c.what;
}

TEST_F(JudgementTest, ALinkIntoAPrivatePlaceIsRefusedWherePathsLead) {
  home.folder(".ssh");
  std::filesystem::create_directory_symlink(home / ".ssh", home / "Desktop/keys");
  const auto refusal =
      Judgement::reachRefusal({change(K::trashed, "Desktop/keys/id")}, scope, toolNamed("trash_items", {}).get(), world);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->first, "sealed");
  EXPECT_TRUE(refusal->second.starts_with("Desktop/keys/id is in a place Ostrin never changes"));
}

TEST_F(JudgementTest, ThisSystemsTrashAndHoldingFolderMayBeActedInUnderAPrivatePlace) {
  const Scope local{home.path(),
                    {home / "Desktop"},
                    {},
                    home / ".local/share/Ostrin/Holding",
                    Scope::Trash{Scope::Trash::StandIn{home / ".local/share/Trash"}}};
  const auto trash = toolNamed("trash_items", {});
  using R = std::optional<Judgement::Refusal>;
  struct TrashCase {
    const char* what;
    Change change;
    bool refused;
  };
  const TrashCase cases[] = {
      {"into the trash", change(K::moved, home / ".local/share/Trash/files/a.txt", home / "Desktop/a.txt"), false},
      {"back from the trash", change(K::moved, home / "Desktop/a.txt", home / ".local/share/Trash/files/a.txt"), false},
      {"aside into the holding folder", change(K::moved, home / ".local/share/Ostrin/Holding/undone/a.txt",
                                               home / "Desktop/a.txt"),
       false},
      {"elsewhere in the private place", change(K::moved, home / ".local/share/other/a.txt", home / "Desktop/a.txt"),
       true},
  };
  for (const auto& c : cases) {
    const R refusal = Judgement::reachRefusal({c.change}, local, trash.get(), world);
    EXPECT_EQ(refusal.has_value(), c.refused) << c.what;
    if (c.refused && refusal) {
      EXPECT_EQ(refusal->first, "sealed") << c.what;
    }
  }
}

TEST_F(JudgementTest, FindsWhatChangedInAStepsFoldersBesidesWhatItSaid) {
  home.file("Desktop/a.txt");
  const auto folders =
      Judgement::watchedFolders({change(K::moved, home / "Documents/a.txt", home / "Desktop/a.txt"),
                                 change(K::created, home / ".holding/undone/x")},
                                scope, world);
  EXPECT_EQ(folders, (std::set<std::string>{home / "Desktop", home / "Documents"}));
  const auto listings = Judgement::folderListings(folders, world);
  const std::vector<Change> moved{change(K::moved, home / "Documents/a.txt", home / "Desktop/a.txt")};
  std::filesystem::rename(home / "Desktop/a.txt", home / "Documents/a.txt");
  home.file("Documents/.hidden");
  EXPECT_EQ(Judgement::resultCheck(listings, moved, scope, world), std::nullopt);
  EXPECT_EQ(Judgement::resultCheck({}, moved, scope, world), std::nullopt);
  home.file("Documents/stranger.txt");
  EXPECT_EQ(Judgement::resultCheck(listings, moved, scope, world),
            "Documents/stranger.txt changed, and the step did not say it would change it");
  std::filesystem::remove(home / "Documents/stranger.txt");
  std::filesystem::remove(home / "Desktop/here.txt");
  EXPECT_EQ(Judgement::resultCheck(listings, moved, scope, world),
            "Desktop/here.txt changed, and the step did not say it would change it");
}

TEST_F(JudgementTest, TellsWhetherTwoPreviewsDoTheSame) {
  const Change a = change(K::moved, home / "Documents/a.txt", home / "Desktop/a.txt", "Move a.txt", 1200);
  const Change b = change(K::moved, home / "Documents/b.txt", home / "Desktop/b.txt", "Move b.txt");
  Change aWorded = change(K::moved, "Documents/a.txt", "~/Desktop/a.txt", "Move a.txt to Documents", 1240);
  EXPECT_TRUE(Judgement::sameEffect({a, b}, {b, aWorded}, scope, world));
  EXPECT_FALSE(Judgement::sameEffect({a, b}, {a}, scope, world));
  EXPECT_FALSE(Judgement::sameEffect({a}, {change(K::copied, a.path, a.from)}, scope, world));
  EXPECT_FALSE(Judgement::sameEffect({a}, {change(K::moved, home / "Desktop/a.txt", a.from)}, scope, world));
}

TEST_F(JudgementTest, WritesPathsShortInsideTheHomeFolder) {
  struct ShortCase {
    std::string path;
    std::string shown;
  };
  const ShortCase cases[] = {
      {home / "Documents/x.pdf", "Documents/x.pdf"},
      {home.path(), "~"},
      {home.path() + "b/x", home.path() + "b/x"},
      {"/Volumes/Disk/x", "/Volumes/Disk/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Judgement::shortPath(c.path, scope, world), c.shown) << c.path;
}

}  // namespace
}  // namespace ostrin::engine
