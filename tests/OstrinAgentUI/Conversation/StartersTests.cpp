#include "OstrinAgentUI/Conversation/Starters.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrin {
namespace {

DuplicateGroup copiesOf(std::vector<std::string> paths) {
  DuplicateGroup group;
  for (auto& path : paths) {
    FileItem item;
    item.name = "Report.pdf";
    item.path = std::move(path);
    group.items.push_back(std::move(item));
  }
  return group;
}

Starter starterKind(std::string kind, std::string title = "") {
  Starter starter;
  starter.kind = std::move(kind);
  starter.title = std::move(title);
  return starter;
}

std::vector<std::string> kindsOf(const std::vector<Starter>& starters) {
  std::vector<std::string> kinds;
  for (const auto& starter : starters) kinds.push_back(starter.kind);
  return kinds;
}

}  // namespace

TEST(Starters, NoticedFactsBecomeStartersInTheirOrder) {
  EXPECT_TRUE(Starters::noticed({}, "/home/p").empty());
  NoticedFacts facts;
  facts.desktopScreenshots = 2;
  facts.memoryPressure = VitalsSnapshot::Pressure::normal;
  EXPECT_TRUE(Starters::noticed(facts, "/home/p").empty());

  facts.desktopScreenshots = 3;
  facts.memoryPressure = VitalsSnapshot::Pressure::warning;
  facts.duplicates = copiesOf({"/home/p/Documents/Report.pdf", "/home/p/Downloads/Report.pdf", "/srv/Report.pdf"});
  facts.oldInstallers = 2;
  facts.oldInstallerBytes = 2100000000;
  const auto starters = Starters::noticed(facts, "/home/p");
  ASSERT_EQ(kindsOf(starters), (std::vector<std::string>{"memorychip", "camera.viewfinder", "doc.on.doc", "shippingbox"}));
  EXPECT_EQ(starters[1].title, "File the 3 screenshots on your Desktop");
  EXPECT_EQ(starters[1].request, "Move the 3 screenshots on my Desktop into a new folder called Screenshots");
  EXPECT_EQ(starters[2].title, "Keep one of your 3 copies of Report.pdf");
  EXPECT_EQ(starters[2].request,
            "Delete these 2 extra copies of duplicate files. One copy of each stays where it is.\n"
            "Downloads/Report.pdf\n/srv/Report.pdf");
  EXPECT_EQ(starters[2].duplicates.size(), 1U);
  EXPECT_EQ(starters[3].title, "Clear 2.1 GB of old installers");

  facts.duplicates = copiesOf({"/home/p/a.pdf"});
  EXPECT_EQ(Starters::noticed(facts, "/home/p").size(), 3U);
}

TEST(Starters, DuplicatePathsAreWrittenSafely) {
  EXPECT_EQ(Starters::duplicatesRequest({"/home/p/a.pdf"}, "/home/p/"),
            "Delete this 1 extra copy of duplicate files. One copy of each stays where it is.\na.pdf");
  EXPECT_EQ(Starters::pathWords("/home/p/Documents/a.pdf", "/home/p"), "Documents/a.pdf");
  EXPECT_EQ(Starters::pathWords("/home/pa/a.pdf", "/home/p"), "/home/pa/a.pdf");
  EXPECT_EQ(Starters::pathWords("/home/p/a.pdf ", "/home/p"), "\"a.pdf \"");
  // A name that would read as two lines, or whose quotes would end its line
  // early, is not written into the request at all.
  EXPECT_EQ(Starters::duplicatesRequest({"/home/p/a\n/etc/passwd", "/home/p/\"b\".pdf", "/home/p/c\xE2\x80\xA8.pdf",
                                         "/home/p/d.pdf"},
                                        "/home/p"),
            "Delete this 1 extra copy of duplicate files. One copy of each stays where it is.\nd.pdf");
}

TEST(Starters, RefreshKeepsPlacesAndRemovesBeforeAdding) {
  const std::vector<Starter> shown{starterKind("memorychip"), starterKind("camera.viewfinder")};
  const std::vector<Starter> made{starterKind("camera.viewfinder"), starterKind("shippingbox")};
  EXPECT_EQ(kindsOf(*Starters::removalStep(shown, made)), std::vector<std::string>{"camera.viewfinder"});
  EXPECT_EQ(kindsOf(Starters::keptInOrder(shown, made)),
            (std::vector<std::string>{"camera.viewfinder", "shippingbox"}));

  const std::vector<Starter> reordered{starterKind("camera.viewfinder", "new"), starterKind("memorychip", "new")};
  const auto kept = Starters::keptInOrder(shown, reordered);
  EXPECT_EQ(kindsOf(kept), (std::vector<std::string>{"memorychip", "camera.viewfinder"}));
  EXPECT_EQ(kept[0].title, "new");
  EXPECT_FALSE(Starters::removalStep(shown, reordered));

  EXPECT_TRUE(Starters::keptInOrder(std::vector<Starter>{starterKind("memorychip")}, {}).empty());
  EXPECT_FALSE(Starters::removalStep(std::vector<Starter>{starterKind("memorychip")}, {}));
  const std::vector<Starter> four{starterKind("a"), starterKind("b"), starterKind("c"), starterKind("d")};
  EXPECT_EQ(Starters::keptInOrder(std::nullopt, four).size(), 3U);
  EXPECT_EQ(Starters::work().size(), 3U);
}

}  // namespace ostrin
