#include "OstrinTools/Changes/FileMoves.hpp"
#include "OstrinTools/Changes/TrashBin.hpp"
#include "FileWorld.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

TEST(TrashBin, AFreeNameCountsUpBeforeTheExtension) {
  const FileWorld world;
  const std::string folder = world.folder("Desktop/T");
  world.file("Desktop/T/report.pdf");
  world.file("Desktop/T/report 2.pdf");
  world.file("Desktop/T/notes");
  world.folder("Desktop/T/photos.2024");
  struct Case {
    std::string name;
    std::string free;
  };
  const Case cases[] = {{"report.pdf", "report 3.pdf"}, {"notes", "notes 2"}, {"photos.2024", "photos 2.2024"},
                        {"new.txt", "new.txt"}};
  for (const auto& c : cases) EXPECT_EQ(TrashBin::freeName(c.name, folder), folder + "/" + c.free) << c.name;
}

TEST(TrashBin, ItHoldsOnlyWhatLiesInsideItsFolder) {
  const TrashBin standIn(Scope::Trash{Scope::Trash::StandIn{"/T"}}, "/Data/Trash");
  EXPECT_FALSE(standIn.holds("/T"));
  EXPECT_FALSE(standIn.holds("/Tx/a"));
  EXPECT_TRUE(standIn.holds("/T/a"));
  const TrashBin desktop(Scope::Trash{Scope::Trash::Mac{}}, "/Data/Trash");
  EXPECT_TRUE(desktop.holds("/Data/Trash/files/a"));
  EXPECT_FALSE(desktop.holds("/Data/Trash/info/a.trashinfo"));
  EXPECT_FALSE(desktop.holds("/Volumes/Disk/.Trashes/501/a"));
  EXPECT_FALSE(desktop.holds("/home/ana/.TrashOld/a"));
}

TEST(TrashBin, BothTrashesSayWhereEachItemWentWhenNamesClash) {
  for (const bool desktop : {false, true}) {
    const FileWorld world;
    const Scope scope = world.scope(desktop);
    const TrashBin bin(scope.trash);
    const std::string folder = desktop ? world.desktopTrash() + "/files" : world.standInTrash();
    const auto moves = FileMoves::within(scope);
    std::vector<std::string> landed;
    for (const char* from : {"Documents/report.pdf", "Desktop/report.pdf", "Downloads/report.pdf"}) {
      landed.push_back(bin.trash(world.file(from, from), moves));
    }
    EXPECT_EQ(landed, (std::vector<std::string>{folder + "/report.pdf", folder + "/report 2.pdf",
                                                folder + "/report 3.pdf"}))
        << desktop;
    EXPECT_EQ(contentsOf(folder + "/report 3.pdf"), "Downloads/report.pdf");
    for (const auto& path : landed) EXPECT_TRUE(bin.holds(path)) << path;
  }
}

}  // namespace
}  // namespace ostrin::tools
