#include "FileTree.hpp"
#include "OstrinTools/Finding/HandOver.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::tools {
namespace {

using HandOver::Risk;

TEST(HandOver, RiskByName) {
  struct Case {
    std::string name;
    std::optional<Risk> risk;
  };
  const Case cases[] = {
      {"Install.PKG", Risk::runsCode},
      {"run.sh", Risk::runsCode},
      {"tool.Command", Risk::runsCode},
      {"x.py", Risk::runsCode},
      {"Documents/setup.AppImage", Risk::runsCode},
      {"launcher.desktop", Risk::runsCode},
      {"installer.run", Risk::runsCode},
      {"firmware.bin", Risk::runsCode},
      {"package.deb", Risk::runsCode},
      {"package.rpm", Risk::runsCode},
      {"backup.zsh", Risk::runsCode},
      {"page.HTML", Risk::loadsWeb},
      {"link.webloc", Risk::loadsWeb},
      {"Drawing.svg", Risk::loadsWeb},
      {"site.webarchive", Risk::loadsWeb},
      // Source code is text to open, not a program.
      {"code.swift", std::nullopt},
      {"report.pdf", std::nullopt},
      {"notes.txt", std::nullopt},
      {"photo.jpeg", std::nullopt},
      {"Makefile", std::nullopt},
      {"data.qqq", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HandOver::riskByName(c.name), c.risk) << c.name;
}

TEST(HandOver, RiskOfTypes) {
  using platform::ContentType;
  EXPECT_EQ(HandOver::riskOfType(ContentType::unixExecutable()), Risk::runsCode);
  EXPECT_EQ(HandOver::riskOfType(ContentType::applicationBundle()), Risk::runsCode);
  EXPECT_EQ(HandOver::riskOfType(ContentType::aliasFile()), Risk::loadsWeb);
  EXPECT_EQ(HandOver::riskOfType(*ContentType::forFilenameExtension("xhtml")), Risk::loadsWeb);
  EXPECT_EQ(HandOver::riskOfType(ContentType::pdf()), std::nullopt);
}

TEST(HandOver, WhatOpeningAFileOnDiskWouldDo) {
  const FileTree tree;
  const std::string program = tree.file("Downloads/tool", std::string("\x7f" "ELF\x02", 5));
  std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  const std::string runnable = tree.file("Downloads/notes.txt", "echo hi");
  std::filesystem::permissions(runnable, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  tree.file("Downloads/plain.txt", "text");
  tree.file("Downloads/evil.sh", "rm -rf");
  tree.link("Downloads/innocent.txt", tree / "Downloads/evil.sh");
  tree.folder("Downloads/Folder");
  struct Case {
    std::string path;
    bool risky;
  };
  const Case cases[] = {
      {program, true},
      {runnable, true},  // its executable bit lets it run, whatever its name says
      {tree / "Downloads/plain.txt", false},
      {tree / "Downloads/innocent.txt", true},  // a link opens what it leads to
      {tree / "Downloads/Folder", false},
      {tree / "Downloads/missing.html", true},
      {tree / "Downloads/missing.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HandOver::isRiskyToOpen(c.path), c.risky) << c.path;
}

TEST(HandOver, KindsOfEndings) {
  EXPECT_TRUE(HandOver::sameKind("JPG", "jpg"));
  EXPECT_TRUE(HandOver::sameKind("jpg", "jpeg"));
  EXPECT_FALSE(HandOver::sameKind("txt", "md"));
  EXPECT_FALSE(HandOver::sameKind("qqq", "zzz"));
  for (const char* known : {"MD", "markdown", "txt", "pdf"}) EXPECT_FALSE(HandOver::isUnknownExtension(known)) << known;
  for (const char* unknown : {"qqq", "app"}) EXPECT_TRUE(HandOver::isUnknownExtension(unknown)) << unknown;
}

}  // namespace
}  // namespace ostrin::tools
