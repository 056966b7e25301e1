#include "JudgementFixtures.hpp"

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinEngine/Judgement/FoundCheck.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using CheckingAct = ReadTask::Act;

struct Checking {
  explicit Checking(std::string request) : run(std::move(request)) {}
  std::string at(const std::string& relative) const { return run.home() + "/" + relative; }
  std::vector<SelectedFile> files(const std::vector<std::string>& relatives) const {
    std::vector<SelectedFile> found;
    for (const auto& relative : relatives) found.push_back(selected(at(relative)));
    return found;
  }
  std::variant<std::vector<SelectedFile>, Halt> check(const ReadTask& task, std::vector<SelectedFile> found,
                                                      std::int64_t unread = 0) {
    try {
      return checkFound(run.driver(), task, std::move(found), 0, true, unread);
    } catch (const Halt& halt) {
      return halt;
    }
  }
  JudgementRun run;
};

Halt haltOf(const std::variant<std::vector<SelectedFile>, Halt>& result) {
  if (const auto* halt = std::get_if<Halt>(&result)) return *halt;
  ADD_FAILURE() << "the files went on";
  return Halt(Outcome::completed, "");
}

std::vector<std::string> namesOf(const std::variant<std::vector<SelectedFile>, Halt>& result) {
  std::vector<std::string> names;
  if (const auto* files = std::get_if<std::vector<SelectedFile>>(&result))
    for (const auto& file : *files) names.push_back(file.name);
  else
    ADD_FAILURE() << "halted: " << std::get<Halt>(result).text;
  return names;
}

FileSelection kinds(std::vector<FileSelection::Kind> kinds) {
  FileSelection selection;
  selection.kinds = std::move(kinds);
  return selection;
}

TEST(FoundCheck, NothingFoundIsAnAnswerForFindingAndARefusalOtherwise) {
  Checking checking("find my invoices");
  FileSelection listedThree;
  listedThree.among = {checking.at("Desktop/a.pdf"), checking.at("Desktop/b.pdf"), checking.at("Desktop/c.pdf")};
  homeFile(checking.run.home(), "Desktop/a.pdf");
  FileSelection listedGone;
  listedGone.among = {checking.at("Desktop/x.pdf"), checking.at("Desktop/y.pdf"), checking.at("Desktop/z.pdf")};
  FileSelection downloadedToday = kinds({FileSelection::Kind::pdf});
  downloadedToday.date = FileSelection::DateLimit{std::nullopt, std::nullopt, FileSelection::DateField::arrived, "today"};
  downloadedToday.places = {checking.at("Downloads")};
  FileSelection anyToday;
  anyToday.date = FileSelection::DateLimit{std::nullopt, std::nullopt, FileSelection::DateField::arrived, "today\u2019s"};
  ItemWords oneInvoice = itemWords("the invoice");
  oneInvoice.singular = true;
  struct NothingCase {
    ReadTask task;
    std::int64_t unread;
    Outcome outcome;
    std::string text;
  } cases[] = {
      {taskOf(CheckingAct::find, itemWords("my invoices")), 0, Outcome::answered, "Ostrin found no invoices."},
      {taskOf(CheckingAct::find, itemWords("my invoices")), 2, Outcome::answered,
       "Ostrin found no invoices. 2 documents could not be read to look inside."},
      {taskOf(CheckingAct::answer, itemWords("my invoices")), 1, Outcome::answered,
       "Ostrin found no invoices. 1 document could not be read to look inside."},
      {taskOf(CheckingAct::find, itemWords("them", listedThree)), 0, Outcome::answered,
       "Ostrin looked at the 3 files listed with your request and found nothing that fits."},
      {taskOf(CheckingAct::find, itemWords("the invoices", listedThree)), 0, Outcome::answered,
       "Ostrin looked at the 3 files listed with your request and found no invoices."},
      {taskOf(CheckingAct::move, itemWords("them", listedThree)), 0, Outcome::unable,
       "Ostrin looked at the one of the 3 files listed that is still there and found nothing that fits, so nothing "
       "was changed."},
      {taskOf(CheckingAct::move, itemWords("them", listedGone)), 0, Outcome::unable,
       "Ostrin found none of the 3 files listed, so nothing was changed."},
      {taskOf(CheckingAct::move, itemWords("today's downloads", anyToday)), 0, Outcome::unable,
       "Nothing was downloaded today, so nothing was changed."},
      {taskOf(CheckingAct::move, itemWords("the PDFs downloaded today", downloadedToday)), 0, Outcome::unable,
       "No PDF arrived in Downloads today, so nothing was changed."},
      {taskOf(CheckingAct::move, itemWords("my old PDFs")), 0, Outcome::unable,
       "There are no old PDFs, so nothing was changed."},
      {taskOf(CheckingAct::rename, oneInvoice), 0, Outcome::unable, "There is no invoice, so nothing was changed."},
  };
  for (const auto& c : cases) {
    const Halt halt = haltOf(checking.check(c.task, {}, c.unread));
    EXPECT_EQ(halt.outcome, c.outcome) << c.text;
    EXPECT_EQ(halt.text, c.text);
  }
  ReadTask howMany = taskOf(CheckingAct::answer, itemWords("my invoices"));
  howMany.question = FilesQuestion{FilesQuestion::Count{}};
  EXPECT_TRUE(namesOf(checking.check(howMany, {})).empty());
}

TEST(FoundCheck, ACountThatDiffersStopsATaskThatChangesFiles) {
  Checking checking("Move the 3 invoices to Archive");
  ItemWords three = itemWords("the 3 invoices");
  three.count = 3;
  const auto five = checking.files({"Desktop/a.pdf", "Desktop/b.pdf", "Documents/c.pdf", "Downloads/d.pdf",
                                    "Downloads/e.pdf"});
  const Halt halt = haltOf(checking.check(taskOf(CheckingAct::move, three), five));
  EXPECT_EQ(halt.outcome, Outcome::unable);
  EXPECT_EQ(halt.text,
            "You said 3, and Ostrin found 5: Desktop/a.pdf, Desktop/b.pdf, Documents/c.pdf, Downloads/d.pdf and "
            "Downloads/e.pdf. Nothing was changed: say which you mean.");
  EXPECT_EQ(namesOf(checking.check(taskOf(CheckingAct::find, three), five)).size(), 5u);

  std::vector<SelectedFile> seven = five;
  for (const std::string name : {"Downloads/f.pdf", "Downloads/g.pdf"}) seven.push_back(selected(checking.at(name)));
  EXPECT_EQ(foundList(checking.run.driver(), seven),
            "Desktop/a.pdf, Desktop/b.pdf, Documents/c.pdf, Downloads/d.pdf, Downloads/e.pdf and 2 more");
  EXPECT_EQ(foundList(checking.run.driver(), {five[0]}), "Desktop/a.pdf");
}

TEST(FoundCheck, OneFileMeantNarrowsToTheOneThatFitsOrAsks) {
  Checking checking("rename the invoice to paid");
  ItemWords invoice = itemWords("the invoice");
  invoice.singular = true;
  invoice.label = "invoice";
  invoice.selection.names = {"invoice"};
  const ReadTask rename = taskOf(CheckingAct::rename, invoice);

  auto four = checking.files({"Desktop/invoice march.pdf", "Desktop/receipt.pdf", "Desktop/notes.pdf",
                              "Desktop/bill.pdf"});
  EXPECT_EQ(namesOf(checking.check(rename, four)), std::vector<std::string>{"invoice march.pdf"});

  auto copies = four;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    copies[i].contents = "same";
    copies[i].changed = dayOf(static_cast<int>(i == 2 ? 30 : i));
  }
  EXPECT_EQ(namesOf(checking.check(rename, copies)), std::vector<std::string>{"notes.pdf"});

  four[1] = selected(checking.at("Documents/invoice april.pdf"));
  const Halt halt = haltOf(checking.check(rename, four));
  EXPECT_EQ(halt.outcome, Outcome::unable);
  EXPECT_EQ(halt.text,
            "4 files fit \u201Cthe invoice\u201D: Desktop/invoice march.pdf, Documents/invoice april.pdf, "
            "Desktop/notes.pdf and Desktop/bill.pdf. Nothing was changed: say which one you mean.");
  // A find shows them all instead.
  EXPECT_EQ(namesOf(checking.check(taskOf(CheckingAct::find, invoice), four)).size(), 4u);

  // Words that do not mean one file leave a rename of several to stop.
  const Halt several = haltOf(checking.check(taskOf(CheckingAct::rename, itemWords("the reports")),
                                             checking.files({"Desktop/a.pdf", "Desktop/b.pdf"})));
  EXPECT_EQ(several.text,
            "A rename is of one item, and 2 fit \u201Cthe reports\u201D: Desktop/a.pdf and Desktop/b.pdf. Nothing "
            "was changed.");
  EXPECT_EQ(namesOf(checking.check(taskOf(CheckingAct::rename, itemWords("the reports")), checking.files({"Desktop/a.pdf"}))),
            std::vector<std::string>{"a.pdf"});
}

TEST(FoundCheck, FilesInSeveralFoldersAskWhichWhenTheWordsLeaveItOpen) {
  Checking checking("Move the PDFs to Archive");
  const ReadTask move = taskOf(CheckingAct::move, itemWords("the PDFs", kinds({FileSelection::Kind::pdf})));
  const auto spread = checking.files({"Downloads/1.pdf", "Desktop/2.pdf", "Documents/Work/3.pdf", "Desktop/4.pdf",
                                      "Downloads/5.pdf", "Documents/Work/6.pdf", "Desktop/7.pdf"});
  const Halt halt = haltOf(checking.check(move, spread));
  EXPECT_EQ(halt.outcome, Outcome::asked);
  EXPECT_EQ(halt.text,
            "Which PDFs? I found the 3 on the Desktop, the 2 in Work, the 2 in Downloads. Say where, or all of them.");
  const auto& followUp = checking.run.driver().followUp;
  ASSERT_TRUE(followUp);
  EXPECT_EQ(followUp->question, halt.text);
  EXPECT_EQ(followUp->request, "Move the PDFs to Archive");
  ASSERT_EQ(followUp->options.size(), 4u);
  std::vector<std::string> labels;
  std::vector<std::string> words;
  for (const auto& option : followUp->options) {
    labels.push_back(option.label);
    words.push_back(option.words.front());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"on the Desktop", "in Work", "in Downloads", "all of them"}));
  EXPECT_EQ(words, (std::vector<std::string>{"desktop", "work", "downloads", "all"}));
  EXPECT_EQ(followUp->options[1].replacing, "the PDFs");
  EXPECT_EQ(followUp->options[1].with, "the PDFs in Work");
  EXPECT_EQ(followUp->options[3].with, "all the PDFs");
  EXPECT_EQ(followUp->options[3].words.size(), 6u);

  auto five = spread;
  for (const std::string name : {"Music/8.pdf", "Pictures/9.pdf"}) five.push_back(selected(checking.at(name)));
  EXPECT_EQ(haltOf(checking.check(move, five)).text,
            "Which PDFs? I found the 3 on the Desktop, the 2 in Work, the 2 in Downloads, 2 other folders. Say where, "
            "or all of them.");
  auto four = spread;
  four.push_back(selected(checking.at("Music/8.pdf")));
  EXPECT_TRUE(haltOf(checking.check(move, four)).text.find(", 1 other folder. ") != std::string::npos);
}

TEST(FoundCheck, TheFolderQuestionIsNotAskedWhenTheWordsSayWhere) {
  // The rule holds over the example that moves "the invoices": a name in the
  // words is enough for a move or copy, so only a set-aside asks.
  FileSelection invoices;
  invoices.names = {"invoice"};
  FileSelection lastWeek;
  lastWeek.date = FileSelection::DateLimit{std::nullopt, std::nullopt, FileSelection::DateField::changed, "last week"};
  FileSelection inDownloads = kinds({FileSelection::Kind::pdf});
  inDownloads.places = {"/anywhere"};
  struct NoQuestionCase {
    std::string request;
    ReadTask task;
  } cases[] = {
      {"Move the invoices to Archive", taskOf(CheckingAct::move, itemWords("the invoices", invoices))},
      {"Move all the PDFs to Archive", taskOf(CheckingAct::move, itemWords("the PDFs", kinds({FileSelection::Kind::pdf})))},
      {"copy last week's files to Archive", taskOf(CheckingAct::copy, itemWords("last week's files", lastWeek))},
      {"Move the PDFs in Downloads to Archive", taskOf(CheckingAct::move, itemWords("the PDFs", inDownloads))},
      {"find the PDFs", taskOf(CheckingAct::find, itemWords("the PDFs", kinds({FileSelection::Kind::pdf})))},
  };
  for (const auto& c : cases) {
    Checking checking(c.request);
    EXPECT_EQ(namesOf(checking.check(c.task, checking.files({"Desktop/a.pdf", "Downloads/b.pdf"}))).size(), 2u)
        << c.request;
  }
  Checking aside("delete last week's files");
  EXPECT_EQ(haltOf(aside.check(taskOf(CheckingAct::setAside, itemWords("last week's files", lastWeek)),
                               aside.files({"Desktop/a.pdf", "Downloads/b.pdf"})))
                .outcome,
            Outcome::asked);
}

TEST(FoundCheck, ExactNamesKeepTheOrderTheyWereGivenIn) {
  Checking checking("move b.txt and a.txt to Archive");
  FileSelection named;
  named.exactNames = {"B.txt", "a.txt"};
  named.places = {checking.at("Desktop")};
  EXPECT_EQ(namesOf(checking.check(taskOf(CheckingAct::move, itemWords("b.txt and a.txt", named)),
                                   checking.files({"Desktop/c.txt", "Desktop/a.txt", "Desktop/b.txt"}))),
            (std::vector<std::string>{"b.txt", "a.txt", "c.txt"}));
}

TEST(FoundCheck, HelpersNameFilesPlacesAndKinds) {
  auto a = selected("/h/a", 1, dayOf(1));
  auto b = selected("/h/b", 1, dayOf(1));
  auto undated = selected("/h/c");
  EXPECT_EQ(Judgement::newestFile({undated, a, b})->path, "/h/a");
  EXPECT_FALSE(Judgement::newestFile({}));
  EXPECT_FALSE(Judgement::sameContents({}));
  EXPECT_TRUE(Judgement::sameContents({undated}));
  EXPECT_FALSE(Judgement::sameContents({undated, selected("/h/d")}));

  EXPECT_EQ(Judgement::placeWords("Documents/Work"), "in Work");
  EXPECT_EQ(Judgement::placeWords("Desktop"), "on the Desktop");
  EXPECT_EQ(Judgement::placeWords("Downloads"), "in Downloads");

  EXPECT_EQ(Judgement::noneNoun(itemWords("my the invoices")), "invoices");
  EXPECT_EQ(Judgement::noneNoun(itemWords("our old photos")), "your old photos");
  EXPECT_FALSE(Judgement::noneNoun(itemWords("Them")));
  EXPECT_FALSE(Judgement::noneNoun(itemWords("")));

  FileSelection mixed = kinds({FileSelection::Kind::pdf, FileSelection::Kind::audio});
  mixed.extensions = {"pdf", "key"};
  EXPECT_EQ(Judgement::kindsNoun(mixed), "PDF, audio file or .key file");
  EXPECT_FALSE(Judgement::kindsNoun({}));
}

}  // namespace
}  // namespace ostrin::engine
