#include "JudgementFixtures.hpp"

#include "OstrinEngine/Documents/FileFacts.hpp"
#include "OstrinEngine/Documents/MainPoints.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

// Noon, so that the day is the same in every zone a test machine may have.
Date factsNoonOf(int daysAfter2025) {
  return dayOf(daysAfter2025) + std::chrono::hours(12);
}

class FileFactsTest : public testing::Test {
 protected:
  SelectedFile file(const std::string& relative, std::uint64_t bytes,
                    std::optional<Date> changed = std::nullopt) const {
    return selected(run.home() + "/" + relative, bytes, changed);
  }
  static ReadTask asking(FilesQuestion question, const std::string& phrase = "PDFs") {
    ReadTask task = taskOf(ReadTask::Act::answer, itemWords(phrase));
    task.items->label = phrase;
    task.question = std::move(question);
    return task;
  }
  std::vector<SelectedFile> namedFiles(int count) const {
    std::vector<SelectedFile> files;
    for (int i = 1; i <= count; ++i) files.push_back(file("Downloads/f" + std::to_string(i) + ".pdf", 10));
    return files;
  }

  JudgementRun run{"how many PDFs are in Downloads"};
};

TEST_F(FileFactsTest, AnswersEachQuestionAboutTheFilesFound) {
  const std::vector<SelectedFile> three{file("Downloads/a.pdf", 2'000, factsNoonOf(40)),
                                        file("Downloads/b.pdf", 1'200'000, factsNoonOf(100)),
                                        file("Downloads/c.pdf", 300, factsNoonOf(3))};
  struct FactCase {
    FilesQuestion question;
    std::vector<SelectedFile> found;
    std::optional<std::string> reply;
  };
  const FactCase cases[] = {
      {{FilesQuestion::Count{}}, three, "There are 3 PDFs: a.pdf, b.pdf, c.pdf."},
      {{FilesQuestion::Count{}}, {three[1]}, "There is 1 PDF: b.pdf."},
      {{FilesQuestion::Count{}}, {}, "There are no PDFs."},
      {{FilesQuestion::Count{}}, namedFiles(6), "There are 6 PDFs: f1.pdf, f2.pdf, f3.pdf, f4.pdf, f5.pdf, f6.pdf."},
      {{FilesQuestion::Count{}},
       namedFiles(7),
       "There are 7 PDFs: f1.pdf, f2.pdf, f3.pdf, f4.pdf, f5.pdf, f6.pdf and 1 more."},
      {{FilesQuestion::Largest{}}, three, "b.pdf is the largest (1.2 MB) of the 3 PDFs."},
      {{FilesQuestion::Smallest{}}, three, "c.pdf is the smallest (300 bytes) of the 3 PDFs."},
      {{FilesQuestion::Largest{}}, {three[0]}, "a.pdf is the largest (2 KB) of the 1 PDF."},
      {{FilesQuestion::Largest{}}, {}, std::nullopt},
      {{FilesQuestion::Smallest{}}, {}, std::nullopt},
      {{FilesQuestion::Newest{}}, three, "b.pdf is the newest of the 3 PDFs, changed April 11, 2025."},
      {{FilesQuestion::Oldest{}}, three, "c.pdf is the oldest of the 3 PDFs, changed January 4, 2025."},
      {{FilesQuestion::Newest{}}, {}, std::nullopt},
      {{FilesQuestion::Oldest{}}, {}, std::nullopt},
      {{FilesQuestion::List{}}, three, "3 PDFs: a.pdf, b.pdf, c.pdf."},
      {{FilesQuestion::List{}}, {}, "There are no PDFs."},
      {{FilesQuestion::Content{"what is the deposit"}}, three, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answerReport(run.driver(), c.found, asking(c.question)), c.reply)
        << c.question.value.index() << " over " << c.found.size() << " files";
  }
  ReadTask unasked = asking({FilesQuestion::Count{}});
  unasked.question.reset();
  EXPECT_EQ(answerReport(run.driver(), three, unasked), std::nullopt);
}

TEST_F(FileFactsTest, TiesGoToTheFileFoundFirstAndUndatedFilesCountAsOldest) {
  const std::vector<SelectedFile> sameSize{file("Downloads/first.pdf", 500), file("Downloads/second.pdf", 500)};
  EXPECT_EQ(answerReport(run.driver(), sameSize, asking({FilesQuestion::Largest{}})),
            "first.pdf is the largest (500 bytes) of the 2 PDFs.");
  EXPECT_EQ(answerReport(run.driver(), sameSize, asking({FilesQuestion::Smallest{}})),
            "first.pdf is the smallest (500 bytes) of the 2 PDFs.");

  // Without any date the found order stands: the first is the newest, the last the oldest.
  EXPECT_EQ(answerReport(run.driver(), sameSize, asking({FilesQuestion::Newest{}})),
            "first.pdf is the newest of the 2 PDFs, changed on a date the Mac does not say.");
  EXPECT_EQ(answerReport(run.driver(), sameSize, asking({FilesQuestion::Oldest{}})),
            "second.pdf is the oldest of the 2 PDFs, changed on a date the Mac does not say.");

  const std::vector<SelectedFile> oneDated{file("Downloads/undated.pdf", 1),
                                           file("Downloads/dated.pdf", 1, factsNoonOf(0))};
  EXPECT_EQ(answerReport(run.driver(), oneDated, asking({FilesQuestion::Newest{}})),
            "dated.pdf is the newest of the 2 PDFs, changed January 1, 2025.");
  EXPECT_EQ(answerReport(run.driver(), oneDated, asking({FilesQuestion::Oldest{}})),
            "undated.pdf is the oldest of the 2 PDFs, changed on a date the Mac does not say.");
}

TEST_F(FileFactsTest, NamesTheFilesWithoutTheWordsThatAskedAndAgreesWithTheCount) {
  const std::vector<SelectedFile> two{file("Documents/plan.txt", 20), file("Documents/notes.txt", 10)};
  struct PhraseCase {
    const char* phrase;
    // The word the reader knows the items by.
    const char* label;
    FilesQuestion question;
    std::vector<SelectedFile> found;
    const char* reply;
  };
  const PhraseCase cases[] = {
      {"largest file in Documents",
       "files",
       {FilesQuestion::Largest{}},
       two,
       "plan.txt is the largest (20 bytes) of the 2 files in Documents."},
      {"biggest PDF taken yesterday",
       "PDF",
       {FilesQuestion::Largest{}},
       two,
       "plan.txt is the largest (20 bytes) of the 2 PDFs taken yesterday."},
      {"3 biggest files",
       "files",
       {FilesQuestion::Largest{}},
       two,
       "plan.txt is the largest (20 bytes) of the 2 files."},
      {"oldest of PDFs in Downloads",
       "PDFs",
       {FilesQuestion::Oldest{}},
       {two[1]},
       "notes.txt is the oldest of the 1 PDF in Downloads, changed on a date the Mac does not say."},
      {"smallest", "files", {FilesQuestion::Smallest{}}, two, "notes.txt is the smallest (10 bytes) of the 2 files."},
      {"PDFs in Downloads", "PDFs", {FilesQuestion::Count{}}, {two[0]}, "There is 1 PDF in Downloads: plan.txt."},
      {"screenshot", "screenshot", {FilesQuestion::Count{}}, {}, "There are no screenshots."},
      {"my old invoices", "invoices", {FilesQuestion::List{}}, two, "2 old invoices: plan.txt, notes.txt."},
      // Words the items are not known by are left as the person wrote them.
      {"PDF and invoice in Documents",
       "PDF and invoice",
       {FilesQuestion::Count{}},
       two,
       "There are 2 PDF and invoice in Documents: plan.txt, notes.txt."},
  };
  for (const auto& c : cases) {
    ReadTask task = asking(c.question, c.phrase);
    task.items->label = c.label;
    EXPECT_EQ(answerReport(run.driver(), c.found, task), c.reply) << c.phrase;
  }
}

TEST_F(FileFactsTest, AListNamesTwentyFilesAndCountsTheRest) {
  const auto reply = answerReport(run.driver(), namedFiles(25), asking({FilesQuestion::List{}}, "files"));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->starts_with("25 files: f1.pdf, f2.pdf, ")) << *reply;
  EXPECT_TRUE(reply->ends_with(", f20.pdf and 5 more.")) << *reply;
  EXPECT_EQ(reply->find("f21.pdf"), std::string::npos) << *reply;
}

TEST_F(FileFactsTest, AFindTaskNamesEachFileWithItsFolder) {
  FileSelection mentioning;
  mentioning.mentions = {"deposit"};
  const ReadTask findDeposit = taskOf(ReadTask::Act::find, itemWords("files that mention the deposit", mentioning));
  SelectedFile lease = file("Documents/Lease.pdf", 10);
  lease.excerpt = "The deposit is due on signing";
  EXPECT_EQ(findReport(run.driver(), {lease}, findDeposit),
            "Lease.pdf, in Documents, mentions \u201Cdeposit\u201D: \u201CThe deposit is due on signing\u201D");
  const ReadTask findLease = taskOf(ReadTask::Act::find, itemWords("the lease"));
  EXPECT_EQ(findReport(run.driver(), {file("Documents/Lease.pdf", 10)}, findLease), "Lease.pdf, in Documents.");

  std::vector<SelectedFile> seven = namedFiles(7);
  const std::string many = findReport(run.driver(), seven, findLease);
  EXPECT_EQ(many,
            "7 files fit: f1.pdf, in Downloads; f2.pdf, in Downloads; f3.pdf, in Downloads; f4.pdf, in Downloads; "
            "f5.pdf, in Downloads; and 2 more.");
}

TEST(MainPoints, TakesTheNewestDocumentsPointsFirstOnceEachTrimmed) {
  const std::vector<SummaryPoint> summarized{{"old.pdf", {"Budget approved.", "Staff grew"}},
                                             {"new.pdf", {" Costs fell to 4,500. ", "Budget approved"}}};
  EXPECT_EQ(mainPoints(summarized, 3),
            (std::vector<std::string>{"Costs fell to 4,500", "Budget approved", "Staff grew"}));
  EXPECT_EQ(mainPoints(summarized, 1), (std::vector<std::string>{"Costs fell to 4,500"}));
  EXPECT_TRUE(mainPoints({}, 3).empty());
}

}  // namespace
}  // namespace ostrin::engine
