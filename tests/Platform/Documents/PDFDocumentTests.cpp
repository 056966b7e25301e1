#include "MadeDocuments.hpp"
#include "Platform/Documents/PDFDocument.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace ostrin::platform {
namespace {

TEST(PDFDocument, GivesPagesAndTheirText) {
  const auto pdf = PDFDocument::open(madePDF({"First page", "", "Third page"}));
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
  const auto pdf = PDFDocument::open(madePDF({"Secret"}, true));
  ASSERT_TRUE(pdf);
  EXPECT_TRUE(pdf->isLocked());
  EXPECT_EQ(pdf->pageText(0), "");
}

TEST(PDFDocument, DamagedBytesOpenNothing) {
  EXPECT_EQ(PDFDocument::readerProblem(), "");
  const std::string whole = madePDF({"Some text"});
  for (const std::string& bytes : {std::string(5000, '\x07'), std::string()}) {
    EXPECT_EQ(PDFDocument::open(bytes), nullptr) << bytes.size();
  }
  // Cut short, a PDF may still open; either way reading it must not crash.
  for (std::size_t length = 0; length < whole.size(); length += 37) {
    const auto pdf = PDFDocument::open(whole.substr(0, length));
    if (!pdf) continue;
    for (int page = 0; page < pdf->pageCount(); ++page) (void)pdf->pageText(page);
  }
}

// Documents read one after another, and at the same time on several
// threads, each give their own text while the reader's shared state lives on.
TEST(PDFDocument, ManyDocumentsReadInTurnAndAtOnce) {
  const auto textOf = [](int number) {
    const auto pdf = PDFDocument::open(madePDF({"Document " + std::to_string(number)}));
    return pdf ? pdf->pageText(0) : std::string();
  };
  for (int i = 0; i < 20; ++i) EXPECT_NE(textOf(i).find("Document " + std::to_string(i)), std::string::npos) << i;
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i) {
        const int number = t * 100 + i;
        if (textOf(number).find("Document " + std::to_string(number)) == std::string::npos) ++wrong;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace ostrin::platform
