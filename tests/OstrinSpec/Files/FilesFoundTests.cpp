#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Files/FilesFound.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

const Date changedAt = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 9h + 30min;

TEST(FilesFound, JSONFormsLeaveOutAbsentFields) {
  struct Case {
    FilesFound found;
    std::string text;
  };
  const Case cases[] = {
      {{{}, 0, std::nullopt}, R"({"files":[],"total":0})"},
      {{{{"/home/ana/Documents", std::nullopt, std::nullopt, true},
         {"/home/ana/Documents/Tax 2025.pdf", 18446744073709549568ULL, changedAt, false}},
        12,
        "10 more PDFs are not shown."},
       R"({"files":[{"path":"/home/ana/Documents","isFolder":true},)"
       R"({"path":"/home/ana/Documents/Tax 2025.pdf","bytes":18446744073709549568,)"
       R"("modified":"2026-03-01T09:30:00Z","isFolder":false}],"total":12,"leftOut":"10 more PDFs are not shown."})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.found), c.text);
    EXPECT_EQ(decodedFromText<FilesFound>(c.text), c.found) << c.text;
  }
}

TEST(FilesFound, ReadingTakesNullOptionalsAndRefusesBadValues) {
  EXPECT_EQ(decodedFromText<FilesFound>(
                R"({"files":[{"path":"/a","bytes":null,"modified":null,"isFolder":false,"kind":"x"}],)"
                R"("total":1,"leftOut":null})"),
            (FilesFound{{{"/a", std::nullopt, std::nullopt, false}}, 1, std::nullopt}));
  const char* refused[] = {
      R"({"total":0})",
      R"({"files":[]})",
      R"({"files":[],"total":1.5})",
      R"({"files":[{"path":"/a","bytes":-1,"isFolder":false}],"total":1})",
      R"({"files":[{"path":"/a","bytes":1.5,"isFolder":false}],"total":1})",
      R"({"files":[{"path":"/a","isFolder":false,"modified":"yesterday"}],"total":1})",
      R"({"files":[{"path":"/a"}],"total":1})",
      R"({"files":[{"isFolder":true}],"total":1})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<FilesFound>(text), CodingError) << text;
}

TEST(FilesFound, ComparesAndHashesEveryField) {
  const FilesFound base{{{"/a", 10, changedAt, false}}, 1, std::nullopt};
  FilesFound otherBytes = base;
  otherBytes.files[0].bytes = 11;
  FilesFound otherDate = base;
  otherDate.files[0].modified = changedAt + 1s;
  FilesFound folder = base;
  folder.files[0].isFolder = true;
  FilesFound noted = base;
  noted.leftOut = "";
  const std::unordered_set<FilesFound> set{base, otherBytes, otherDate, folder, noted};
  EXPECT_EQ(set.size(), 5U);
  EXPECT_TRUE(set.contains(FilesFound{{{"/a", 10, changedAt, false}}, 1, std::nullopt}));
}

}  // namespace
}  // namespace ostrin
