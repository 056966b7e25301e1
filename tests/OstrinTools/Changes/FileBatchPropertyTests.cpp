#include "FileWorld.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileUndo.hpp"

#include <gtest/gtest.h>

#include <random>

namespace ostrin::tools {
namespace {

// Random batches of moves, renames, copies, trashes, new folders and new
// files on a generated tree: a batch that fails leaves the tree as it was,
// and undoing every batch that worked gives back the first tree byte for byte.
class RandomBatches {
 public:
  RandomBatches(const FileWorld& world, std::uint32_t seed) : world_(world), random_(seed) {}

  void layOutTree() {
    for (const char* root : {"Desktop", "Documents", "Downloads"}) {
      for (int i = 0; i < 3; ++i) file(std::string(root) + "/f" + std::to_string(i) + ".txt");
      for (int i = 0; i < 2; ++i) {
        const std::string folder = std::string(root) + "/D" + std::to_string(i);
        world_.folder(folder);
        for (int j = 0; j < 2; ++j) file(folder + "/g" + std::to_string(j) + ".bin");
      }
    }
    world_.link("Documents/D0/link", "g0.bin");
  }

  std::vector<FileStep> batch() {
    std::vector<FileStep> steps;
    const int count = pick(1, 4);
    for (int i = 0; i < count; ++i) steps.push_back(step());
    return steps;
  }

 private:
  void file(const std::string& relative) {
    std::string contents;
    for (int i = pick(0, 40); i > 0; --i) contents += static_cast<char>(pick(0, 255));
    world_.file(relative, contents);
    const fs::perms modes[] = {fs::perms(0644), fs::perms(0600), fs::perms(0755)};
    fs::permissions(world_ / relative, modes[pick(0, 2)]);
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Every item below the allowed folders, and the folders among them with
  // the allowed folders themselves.
  void survey(std::vector<std::string>& items, std::vector<std::string>& folders) {
    for (const char* root : {"Desktop", "Documents", "Downloads"}) {
      folders.push_back(world_ / root);
      for (auto it = fs::recursive_directory_iterator(world_ / root); it != fs::recursive_directory_iterator(); ++it) {
        items.push_back(it->path().string());
        if (it->is_directory() && !it->is_symlink()) folders.push_back(it->path().string());
      }
    }
  }

  std::string freshName() { return "n" + std::to_string(pick(0, 5)) + ".txt"; }

  FileStep step() {
    std::vector<std::string> items;
    std::vector<std::string> folders;
    survey(items, folders);
    const std::string item = items[static_cast<std::size_t>(pick(0, static_cast<int>(items.size()) - 1))];
    const std::string folder = folders[static_cast<std::size_t>(pick(0, static_cast<int>(folders.size()) - 1))];
    // Half the time the item keeps its name, so names clash now and then.
    const std::string name = pick(0, 1) == 0 ? ScopePlaces::lastComponentOf(item) : freshName();
    switch (pick(0, 5)) {
      case 0: return {FileStep::Move{item, childPath(folder, name)}, Change::Kind::moved, "Move it", "Moved", {}};
      case 1:
        return {FileStep::Move{item, childPath(parentPath(item), freshName())}, Change::Kind::renamed, "Rename it",
                "Renamed", {}};
      case 2: return {FileStep::Copy{item, childPath(folder, name)}, Change::Kind::copied, "Copy it", "Copied", {}};
      case 3: return {FileStep::Trash{item}, Change::Kind::trashed, "Trash it", "Trashed", {}};
      case 4:
        return {FileStep::MakeFolder{childPath(folder, "M" + std::to_string(pick(0, 3)))}, Change::Kind::created,
                "Make it", "Made", {}};
      default:
        return {FileStep::Write{childPath(folder, freshName()), {std::byte{'w'}}}, Change::Kind::created, "Write it",
                "Wrote", {}};
    }
  }

  const FileWorld& world_;
  std::mt19937 random_;
};

TEST(FileBatches, RandomBatchesAreAllOrNothingAndUndoGivesBackTheTree) {
  for (const bool desktopTrash : {false, true}) {
    const FileWorld world;
    RandomBatches batches(world, 20261217);
    batches.layOutTree();
    const auto first = world.tree();
    std::vector<UndoStep> journal;
    int failed = 0;
    for (int round = 0; round < 40; ++round) {
      const auto steps = batches.batch();
      const auto before = world.tree();
      try {
        const auto ran = FileSteps::run(steps, world.context(desktopTrash));
        journal.insert(journal.end(), ran.undo.begin(), ran.undo.end());
      } catch (const ToolFailure& failure) {
        ++failed;
        ASSERT_EQ(world.tree(), before) << "round " << round << ": " << failure.message;
      }
    }
    // The seed gives both kinds of batch.
    EXPECT_GT(failed, 0);
    EXPECT_GT(journal.size(), 10u);
    const UndoReport report = FileUndo().replay(journal, world.scope(desktopTrash));
    EXPECT_TRUE(report.failures.empty()) << report.failures.front();
    EXPECT_EQ(world.tree(), first);
  }
}

}  // namespace
}  // namespace ostrin::tools
