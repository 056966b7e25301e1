#include "OstrinDesign/Shell/SidebarModel.hpp"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ostrin {
namespace {

QVariantMap sidebarEntry(const SidebarModel& model, const QString& key) {
  for (const auto& group : model.groups()) {
    for (const auto& entry : group.toMap()["entries"].toList()) {
      if (entry.toMap()["key"] == key) return entry.toMap();
    }
  }
  return {};
}

TEST(SidebarModel, PickingAsksForThePageAndTheSelectedRowDoesNothing) {
  SidebarModel model;
  model.setPage(Page::agent);
  QSignalSpy pages(&model, &SidebarModel::pageRequested);
  QSignalSpy homes(&model, &SidebarModel::homeRequested);
  EXPECT_EQ(model.selectedKey(), "page:agent");

  model.pick("page:agent");
  EXPECT_EQ(pages.count(), 0);

  model.pick("page:privacy");
  ASSERT_EQ(pages.count(), 1);
  EXPECT_EQ(pages.at(0).at(0).toString(), "privacy");

  model.pick("home:list:duplicates");
  ASSERT_EQ(homes.count(), 1);
  EXPECT_EQ(homes.at(0).at(0).toString(), "home:list:duplicates");
  EXPECT_EQ(pages.at(1).at(0).toString(), "home");

  model.pick("page:nowhere");
  EXPECT_EQ(pages.count(), 2);
}

TEST(SidebarModel, FollowsThePageAndNotifiesOnlyOnChange) {
  SidebarModel model;
  QSignalSpy selected(&model, &SidebarModel::selectedKeyChanged);
  QSignalSpy groups(&model, &SidebarModel::groupsChanged);
  model.setPage(Page::agent);
  EXPECT_EQ(selected.count(), 0);
  EXPECT_EQ(groups.count(), 0);
  model.setPage(Page::privacy);
  EXPECT_EQ(selected.count(), 1);
  EXPECT_EQ(groups.count(), 1);  // the selected flag moved
  EXPECT_TRUE(sidebarEntry(model, "page:privacy")["selected"].toBool());
  EXPECT_FALSE(sidebarEntry(model, "page:agent")["selected"].toBool());
}

TEST(SidebarModel, LiveFiguresComeFromTheRunsAndTheLedger) {
  SidebarModel model;
  Sidebar::Figures figures;
  figures.runs = 9;  // the product's figure never shows on a live row
  model.setFigures(figures);
  EXPECT_EQ(sidebarEntry(model, "page:activity")["trailing"].toString(), "");
  model.setLive(true, 3, 2);
  EXPECT_EQ(sidebarEntry(model, "page:agent")["trailing"].toString(), "1");
  EXPECT_TRUE(sidebarEntry(model, "page:agent")["isBadge"].toBool());
  EXPECT_EQ(sidebarEntry(model, "page:activity")["trailing"].toString(), "3");
  EXPECT_EQ(sidebarEntry(model, "page:privacy")["trailing"].toString(), "2");
}

TEST(SidebarModel, AFolderOpenedInsideASidebarFolderKeepsItSelected) {
  SidebarModel model;
  model.setFolders({"/home/a", "/home/a/Documents"}, {});
  model.setPage(Page::home);
  model.setHomeDestination({HomeDestination::Folder{"/home/a/Documents/Work"}});
  EXPECT_EQ(model.selectedKey(), "home:folder:/home/a/Documents");
}

}  // namespace
}  // namespace ostrin
