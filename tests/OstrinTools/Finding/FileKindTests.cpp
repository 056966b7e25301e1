#include "FileTree.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Finding/FileFacts.hpp"
#include "OstrinTools/Finding/FileKind.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

using platform::ContentType;

FileFacts fileNamed(const std::string& name, bool isFolder = false) {
  FileFacts facts;
  facts.path = "/home/ana/" + name;
  facts.name = name;
  facts.isFolder = isFolder;
  if (isFolder) {
    facts.type = ContentType::folder();
  } else if (const auto dot = name.find_last_of('.'); dot != std::string::npos) {
    facts.type = ContentType::forFilenameExtension(name.substr(dot + 1));
  }
  facts.isScreenshot = FileKind::isNamedAsScreenshot(facts);
  return facts;
}

TEST(FileKind, ReadsKindWordsAndExtensions) {
  struct Case {
    std::string word;
    std::string label;
    std::optional<std::string> fileExtension;
  };
  const Case cases[] = {
      {"PDFs", "PDF", std::nullopt},
      {"pdf files", "PDF", std::nullopt},
      {"  Photos ", "image", std::nullopt},
      {"SCREEN SHOTS", "screenshot", std::nullopt},
      {"disk images", "installer", std::nullopt},
      {"docs", "document", std::nullopt},
      {"presentations", "presentation", std::nullopt},
      {"csv", ".csv", std::nullopt},
      {".csv", ".csv", std::nullopt},
      {"*.csv", ".csv", std::nullopt},
      {"*.pdf", ".pdf", std::nullopt},
      {"gifs", ".gif", std::nullopt},
      {"directories", ".directories", "directories"},
      {"qqq", ".qqq", "qqq"},
  };
  for (const auto& c : cases) {
    const FileKind kind = FileKind::fromWord(c.word);
    EXPECT_EQ(kind.label, c.label) << c.word;
    EXPECT_EQ(kind.fileExtension, c.fileExtension) << c.word;
  }
  for (const std::string word : {"tar.gz", "a+b", "my stuff", "", "abcdefghijklm"}) {
    try {
      FileKind::fromWord(word);
      ADD_FAILURE() << word;
    } catch (const ToolFailure& failure) {
      EXPECT_EQ(failure.kind, ToolFailure::Kind::invalid);
      EXPECT_EQ(failure.message, "\"" + word +
                                     "\" is not a kind find_files knows. Use one of: pdf, image, video, audio, "
                                     "document, spreadsheet, presentation, text, archive, installer, screenshot, app, "
                                     "folder; or a file extension such as csv.");
    }
  }
}

TEST(FileKind, MatchesItemsByTheirRule) {
  struct Case {
    std::string word;
    FileFacts item;
    bool matches;
  };
  const Case cases[] = {
      {"document", fileNamed("report.pdf"), true},
      {"document", fileNamed("letter.docx"), true},
      {"document", fileNamed("notes.md"), true},
      {"document", fileNamed("table.csv"), false},
      {"document", fileNamed("data.json"), false},
      {"document", fileNamed("main.swift"), false},
      {"document", fileNamed("photo.jpg"), false},
      {"spreadsheet", fileNamed("table.csv"), true},
      {"text", fileNamed("notes.md"), true},
      {"text", fileNamed("table.csv"), false},
      {"archive", fileNamed("files.zip"), true},
      {"archive", fileNamed("installer.dmg"), false},
      {"installer", fileNamed("installer.dmg"), true},
      {"installer", fileNamed("Setup.pkg"), true},
      {"screenshot", fileNamed("Screenshot 2026-10-01 at 09.12.44.png"), true},
      {"screenshot", fileNamed("Screenshot 2026-10-01 at 09.12.44.pdf"), false},
      {"screenshot", fileNamed("SCREEN SHOT 3.jpg"), true},
      {"screenshot", fileNamed("Screen\tShot 3.jpg"), true},
      {"screenshot", fileNamed("screen recording 2026-10-01.mov"), true},
      {"screenshot", fileNamed("\u00c9cran Screen Shot.png"), false},
      {"screenshot", fileNamed("Screenshot \u00e9t\u00e9.png"), true},
      {"screenshot", fileNamed("Screenshot.png"), false},
      {"screenshot", fileNamed("Screenshots folder", true), false},
      {"screenshot", fileNamed("photo screenshot 1.png"), false},
      {"image", fileNamed("Screenshot 2026-10-01 at 09.12.44.png"), true},
      {"folder", fileNamed("Reports", true), true},
      {"folder", fileNamed("Tool.app"), false},
      {"pdf", fileNamed("Reports", true), false},
      {"qqq", fileNamed("x.QQQ"), true},
      {"qqq", fileNamed("x.qqq", true), false},
      {"directories", fileNamed("a.directories"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(FileKind::fromWord(c.word).matches(c.item), c.matches) << c.word << " " << c.item.name;
}

TEST(FileKind, SpotlightClauses) {
  EXPECT_EQ(FileKind::fromWord("folder").spotlightClause(), "kMDItemContentType == \"public.folder\"");
  EXPECT_EQ(FileKind::fromWord("qqq").spotlightClause(), "kMDItemFSName == \"*.qqq\"c");
  EXPECT_EQ(FileKind::fromWord("pdf").spotlightClause(), "(kMDItemContentTypeTree == \"com.adobe.pdf\")");
  EXPECT_EQ(FileKind::fromWord("installer").spotlightClause(),
            "(kMDItemContentTypeTree == \"public.disk-image\" || kMDItemContentTypeTree == "
            "\"com.apple.installer-package-archive\")");
  EXPECT_EQ(FileKind::fromWord("archive").spotlightClause(),
            "(kMDItemContentTypeTree == \"public.archive\") && kMDItemContentTypeTree != \"public.disk-image\" && "
            "kMDItemContentTypeTree != \"com.apple.installer-package-archive\"");
  EXPECT_EQ(FileKind::screenshot().spotlightClause(),
            "(kMDItemIsScreenCapture == 1 || kMDItemFSName == \"screenshot *\"c || kMDItemFSName == \"screen shot "
            "*\"c || kMDItemFSName == \"screen recording *\"c)");
}

TEST(FileFacts, ReadsTheItemAndDescribesItInOneLine) {
  const FileTree tree;
  tree.file("Documents/report.pdf", std::string(1500, 'x'));
  tree.folder("Documents/Reports");
  tree.folder("Documents/Tool.app");
  tree.link("Documents/link", tree / "Documents/report.pdf");
  tree.changed("Documents/report.pdf", 1'790'000'000);  // 2026-09-21 in UTC
  tree.changed("Documents/Reports", 1'790'000'000);
  const TimeZone utc{"UTC"};
  const auto line = [&](const std::string& relative) { return FileFacts::read(tree / relative)->line(relative, utc); };
  EXPECT_EQ(line("Documents/report.pdf"), "Documents/report.pdf \u2014 2 KB, changed 2026-09-21");
  EXPECT_EQ(line("Documents/Reports"), "Documents/Reports/ \u2014 folder, changed 2026-09-21");
  EXPECT_TRUE(FileFacts::read(tree / "Documents/Tool.app")->line("Tool.app", utc).starts_with("Tool.app \u2014 package,"));
  EXPECT_TRUE(FileFacts::read(tree / "Documents/link")->line("link", utc).starts_with("link \u2014 link, changed "));
  EXPECT_EQ(FileFacts::read(tree / "Documents/missing"), std::nullopt);
}

}  // namespace
}  // namespace ostrin::tools
