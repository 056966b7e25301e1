#include "OstrinEngine/Reader/ReaderSetUp.hpp"

#include "ClauseReaderFixture.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using Act = ReadTask::Act;
using Kind = FileSelection::Kind;
using Pick = FileSelection::Pick;

Reader tasksReader() {
  auto reader = testing::clauseReader();
  const std::string home = testing::clauseHome;
  reader.folders.push_back({"Archive", home + "/Archive", false});
  reader.known.push_back({"Archive", home + "/Archive", true});
  return reader;
}

std::string lastComponent(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// A task as a line a table can hold: its act, where its files go, its new
// name and the folders it makes.
std::string line(const ReadTask& task) {
  std::string out(toString(task.act));
  if (task.destination) {
    const auto& destination = *task.destination;
    if (destination.is<Destination::Folder>()) out += " -> " + lastComponent(destination.as<Destination::Folder>().path);
    if (destination.is<Destination::Previous>()) out += " -> previous";
    if (destination.is<Destination::NewFolder>()) {
      const auto& made = destination.as<Destination::NewFolder>();
      out += " -> new " + made.name.value_or("?");
      if (made.parent) out += " in " + lastComponent(*made.parent);
    }
  }
  if (task.newName) out += " as " + *task.newName;
  for (const auto& folder : task.folders) out += " folder " + folder;
  if (task.folderPlace) out += " in " + lastComponent(*task.folderPlace);
  if (task.question) out += " question";
  return out;
}

struct Read {
  std::vector<ReadTask> tasks;
  std::optional<std::string> asked;
  std::optional<Reader::Open> open;
};

Read readRequest(const Reader& reader, std::string_view request, Reader::Decisions decisions = {}) {
  const auto clauses = readRequestClauses(reader, request);
  Read result;
  if (!clauses) {
    result.asked = "no clause asks anything";
    return result;
  }
  auto tasks = reader.readItems(clauses->clauses, clauses->quoted, decisions, result.asked, result.open);
  if (tasks) result.tasks = std::move(*tasks);
  return result;
}

std::string summary(const Read& read) {
  if (read.asked) return "ask: " + *read.asked;
  std::string out;
  for (const auto& task : read.tasks) out += (out.empty() ? "" : "; ") + line(task);
  return out;
}

TEST(TaskReader, RequestsReadIntoTasksOrOneQuestion) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"move the invoices to Archive", "move -> Archive"},
      {"Move the PDFs in Downloads to Documents", "move -> Documents"},
      {"  move   the PDFs in downloads to documents  ", "move -> Documents"},
      {"move the invoices in Archive", "ask: where the files should go"},
      {"put the invoices in Archive", "move -> Archive"},
      {"move the invoices", "ask: where the files should go"},
      {"copy the photos to Archive", "copy -> Archive"},
      {"trash the screenshots", "set_aside"},
      {"rename the report to Final Report 2024", "rename as Final Report 2024"},
      {"rename the report", "ask: the new name"},
      {"rename report.pdf to ..", "ask: the new name"},
      {"make a Tax Returns folder in Documents", "make_folder folder Tax Returns in Documents"},
      {"make a folder called Taxes in Documents and move the tax PDFs into it", "move -> new Taxes in Documents"},
      {"make a folder called Receipts with copies of the PDFs", "copy -> new Receipts"},
      {"find my tax PDFs and move them to Archive", "move -> Archive"},
      {"find my tax PDFs, how many are there", "find; answer question"},
      {"read the report in Downloads", "summarize"},
      {"read the contract and summarize it", "summarize"},
      {"summarize", "ask: which documents to sum up"},
      {"write a file called todo.txt", "ask: what the new file should say"},
      {"write a note listing the screenshots from today", "write"},
      {"keep the newest one and move the PDFs to Archive", "ask: what “keep the newest one” applies to"},
      {"how many screenshots are there", "answer question"},
      {"list the PDFs on the Desktop", "answer question"},
      {"which files mention the budget", "find"},
      {"compare them", "ask: which documents to compare"},
  };
  const auto reader = tasksReader();
  for (const auto& [request, expected] : cases) {
    EXPECT_EQ(summary(readRequest(reader, request)), expected) << request;
  }
}

TEST(TaskReader, AnAnswerRecordedUnderTheClauseGetsTheNextReadingPast) {
  const auto reader = tasksReader();
  const auto words = ReaderWords::textTokens("frobnicate the invoices");
  const std::vector<Reader::Clause> unclear{
      {Reader::Clause::Role::acting(std::nullopt), "frobnicate the invoices", words, {words.begin() + 1, words.end()}}};
  Reader::Decisions decisions;
  std::optional<std::string> asked;
  std::optional<Reader::Open> open;
  EXPECT_FALSE(reader.readItems(unclear, std::nullopt, decisions, asked, open));
  EXPECT_EQ(asked, "what “frobnicate the invoices” asks for");
  EXPECT_FALSE(open);
  decisions.acts[0] = Act::setAside;
  const auto settled = reader.readItems(unclear, std::nullopt, decisions, asked, open);
  ASSERT_TRUE(settled && settled->size() == 1);
  EXPECT_EQ((*settled)[0].act, Act::setAside);
  EXPECT_EQ((*settled)[0].actSource, DecisionRecord::Source::model);
  decisions = {};

  const auto tail = readRequest(reader, "move the PDFs to Archive sorted nicely");
  EXPECT_EQ(summary(tail), "ask: what “sorted nicely” means");
  ASSERT_TRUE(tail.open && tail.open->as<Reader::Open::Tail>());
  EXPECT_EQ(*tail.open->as<Reader::Open::Tail>(), (Reader::Open::Tail{0, "sorted nicely"}));
  decisions = {};
  decisions.roles[0] = Reader::PartRole::nothing;
  EXPECT_EQ(summary(readRequest(reader, "move the PDFs to Archive sorted nicely", decisions)), "move -> Archive");

  const auto folder = readRequest(reader, "make a folder called Receipts for the PDFs");
  ASSERT_TRUE(folder.open && folder.open->as<Reader::Open::FolderFor>());
  EXPECT_EQ(folder.open->as<Reader::Open::FolderFor>()->text, "PDFs");
  decisions = {};
  decisions.folderActs[0] = Act::move;
  EXPECT_EQ(summary(readRequest(reader, "make a folder called Receipts for the PDFs", decisions)),
            "move -> new Receipts");
  decisions.folderActs[0] = Act::makeFolder;
  EXPECT_EQ(summary(readRequest(reader, "make a folder called Receipts for the PDFs", decisions)),
            "make_folder folder Receipts");
  decisions.folderActs[0] = Act::rename;
  EXPECT_EQ(summary(readRequest(reader, "make a folder called Receipts for the PDFs", decisions)),
            "ask: what “make a folder called Receipts for the PDFs” asks to do with the files it names");
}

TEST(TaskReader, AReadingThatGivesTasksLeavesTheCallersQuestionAlone) {
  const auto reader = tasksReader();
  const auto clauses = readRequestClauses(reader, "move the invoices to Archive");
  ASSERT_TRUE(clauses);
  Reader::Decisions decisions;
  std::optional<std::string> asked = "earlier";
  std::optional<Reader::Open> open = Reader::Open{Reader::Open::Tail{3, "x"}};
  ASSERT_TRUE(reader.readItems(clauses->clauses, clauses->quoted, decisions, asked, open));
  EXPECT_EQ(asked, "earlier");
  EXPECT_EQ(open, (Reader::Open{Reader::Open::Tail{3, "x"}}));
}

TEST(TaskReader, PlacesAndExceptionsSaidApartReachTheTasks) {
  const auto reader = tasksReader();
  const std::string downloads = testing::clauseHome + "/Downloads";

  const auto context = readRequest(reader, "clean up Downloads: move the screenshots to Archive and trash the installers");
  ASSERT_EQ(summary(context), "move -> Archive; set_aside");
  for (const auto& task : context.tasks) {
    EXPECT_EQ(task.items->selection.places, std::vector<std::string>{downloads}) << task.words;
    EXPECT_TRUE(task.items->placeFromContext);
  }

  const auto except = readRequest(reader, "except the PDFs, move everything to Archive");
  ASSERT_EQ(summary(except), "move -> Archive");
  EXPECT_EQ(except.tasks[0].items->selection.leave.kinds, std::vector<Kind>{Kind::pdf});

  // After a listing the files are chosen among those listed; the exception still holds.
  auto listedReader = reader;
  listedReader.listed = {downloads + "/a.pdf", downloads + "/b.png"};
  const auto listed = readRequest(listedReader, "except the PDFs, trash everything");
  ASSERT_EQ(summary(listed), "set_aside");
  EXPECT_EQ(listed.tasks[0].items->selection.among, listedReader.listed);
  EXPECT_EQ(listed.tasks[0].items->selection.leave.kinds, std::vector<Kind>{Kind::pdf});
}

TEST(TaskReader, AKeepTurnsThePickAroundOrIsAskedAbout) {
  const auto reader = tasksReader();
  const auto newest = readRequest(reader, "delete the screenshots but keep the newest 3");
  ASSERT_EQ(summary(newest), "set_aside");
  const auto& items = *newest.tasks[0].items;
  EXPECT_EQ(items.selection.pick, (Pick{Pick::AllButNewest{3}}));
  ASSERT_TRUE(items.kept);
  EXPECT_EQ(items.kept->pick, (Pick{Pick::Newest{3}}));
  EXPECT_EQ(items.kept->kinds, items.selection.kinds);

  // Keeping by place alone would keep nothing at all, a listing shown before or not.
  auto listedReader = reader;
  listedReader.listed = {testing::clauseHome + "/Desktop/a.png", testing::clauseHome + "/Downloads/b.png"};
  for (const Reader* keeping : {&reader, static_cast<const Reader*>(&listedReader)}) {
    EXPECT_EQ(summary(readRequest(*keeping, "delete the screenshots but keep the ones in Desktop")),
              "ask: what “keep the ones in Desktop” keeps");
  }

  const auto others = readRequest(reader, "keep the newest screenshot and delete the others");
  ASSERT_EQ(summary(others), "set_aside");
  EXPECT_TRUE(others.tasks[0].items->others);
  EXPECT_EQ(others.tasks[0].items->selection.pick, (Pick{Pick::AllButNewest{1}}));
}

TEST(TaskReader, ADedupeKeepsTheCopyItNames) {
  auto reader = tasksReader();
  const std::string kept = testing::clauseHome + "/Downloads/IMG_1.jpg";
  reader.known.push_back({"IMG_1.jpg", kept, false});
  const auto dedupe = readRequest(reader, "dedupe my photos: keep downloads/IMG_1.jpg, trash the rest");
  // The copies are found first, then all but the named one go.
  ASSERT_EQ(summary(dedupe), "find; set_aside");
  const auto& items = *dedupe.tasks[1].items;
  EXPECT_TRUE(items.others);
  EXPECT_EQ(items.selection.leave.paths, std::vector<std::string>{kept});
  ASSERT_TRUE(items.kept);
  EXPECT_EQ(items.kept->among, std::vector<std::string>{kept});
}

TEST(TaskReader, ANameThatIsNotOneNameIsAskedAgain) {
  const auto reader = tasksReader();
  auto words = ReaderWords::textTokens("rename report.pdf to x");
  Word slash = words.back();
  slash.text = "a/b";
  words.back() = slash;
  const Reader::Clause clause{Reader::Clause::Role::acting(Act::rename), "rename report.pdf to a/b", words,
                              {words.begin() + 1, words.end()}};
  Reader::Decisions decisions;
  std::optional<std::string> asked;
  std::optional<Reader::Open> open;
  EXPECT_FALSE(reader.readItems({clause}, std::nullopt, decisions, asked, open));
  EXPECT_EQ(asked, "a name other than “a/b”, as one name without “/”");
}

TEST(TaskReader, NoClausesAsksWhatToDo) {
  Reader::Decisions decisions;
  std::optional<std::string> asked;
  std::optional<Reader::Open> open;
  EXPECT_FALSE(tasksReader().readItems({}, std::nullopt, decisions, asked, open));
  EXPECT_EQ(asked, "what to do");
}

}  // namespace
}  // namespace ostrin::engine
