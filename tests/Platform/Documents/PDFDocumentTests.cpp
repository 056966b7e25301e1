#include "MadeDocuments.hpp"
#include "Platform/Documents/PDFDocument.hpp"
#include "TemporaryFolder.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::platform {
namespace {

TEST(PDFDocument, GivesPagesAndTheirText) {
  const TemporaryFolder folder;
  const std::string path = folder.file("report.pdf", madePDF({"First page", "", "Third page"}));
  const auto pdf = PDFDocument::open(path);
  ASSERT_TRUE(pdf);
  EXPECT_FALSE(pdf->isLocked());
  EXPECT_EQ(pdf->pageCount(), 3);
  EXPECT_NE(pdf->pageText(0).find("First page"), std::string::npos);
  EXPECT_EQ(pdf->pageText(1).find_first_not_of(" \n\r\t\f"), std::string::npos);
  EXPECT_NE(pdf->pageText(2).find("Third page"), std::string::npos);
  EXPECT_EQ(pdf->pageText(3), "");
  EXPECT_EQ(pdf->pageText(-1), "");
}

TEST(PDFDocument, ALockedDocumentSaysSoAndGivesNoText) {
  const TemporaryFolder folder;
  const auto pdf = PDFDocument::open(folder.file("secret.pdf", madePDF({"Secret"}, true)));
  ASSERT_TRUE(pdf);
  EXPECT_TRUE(pdf->isLocked());
  EXPECT_EQ(pdf->pageText(0), "");
}

TEST(PDFDocument, DamageLinksAndFIFOsOpenNothing) {
  const TemporaryFolder folder;
  const std::string whole = madePDF({"Some text"});
  const std::string good = folder.file("good.pdf", whole);
  std::filesystem::create_symlink(good, folder / "link.pdf");
  ASSERT_EQ(::mkfifo((folder / "pipe.pdf").c_str(), 0600), 0);
  const std::string cases[] = {
      folder.file("garbage.pdf", std::string(5000, '\x07')),
      folder.file("empty.pdf", ""),
      folder / "link.pdf",
      folder / "pipe.pdf",
      folder / "missing.pdf",
  };
  for (const auto& path : cases) EXPECT_EQ(PDFDocument::open(path), nullptr) << path;
  // Cut short, a PDF may still open; either way reading it must not crash.
  for (std::size_t length = 0; length < whole.size(); length += 37) {
    const auto pdf = PDFDocument::open(folder.file("cut.pdf", whole.substr(0, length)));
    if (!pdf) continue;
    for (int page = 0; page < pdf->pageCount(); ++page) (void)pdf->pageText(page);
  }
}

}  // namespace
}  // namespace ostrin::platform
