#include "../ChoreRuns.hpp"

#include "OstrinEngine/Chores/Zipping.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

namespace ostrin::engine::chores {
namespace {

std::vector<std::string> zippedNames(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  std::vector<std::string> names;
  if (!archive) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
  }
  zip_close(archive);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ZipReading, ReadsWhatToZipAndWhereTheArchiveGoes) {
  struct ZipReadCase {
    const char* request;
    std::optional<ZipReading> reading;
  };
  const ZipReadCase cases[] = {
      {"please zip up the PDFs in Downloads for me", ZipReading{"PDFs in Downloads", false, false, std::nullopt}},
      {"zip them and put it on my desktop", ZipReading{"", true, false, "my desktop"}},
      {"archive the Invoices folder into Documents", ZipReading{"Invoices", false, true, "Documents"}},
      {"back up my photos as a zip", ZipReading{"photos", false, false, std::nullopt}},
      {"zip the week's screenshots", ZipReading{"this week's screenshots", false, false, std::nullopt}},
      {"zip all the week's screenshots", ZipReading{"this week's screenshots", false, false, std::nullopt}},
      {"zip the PDFs into Documents/Archive", ZipReading{"PDFs", false, false, "Documents/Archive"}},
      {"back up my photos", std::nullopt},
      {"zip files in Downloads", std::nullopt},
      {"zip the reports and then email them", std::nullopt},
      {"what is a zip file", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Zipping::read(c.request), c.reading) << c.request;
}

TEST(ZipReading, NamesTheArchiveForWhatItHolds) {
  EXPECT_EQ(Zipping::describeItems({"/d/Invoices"}), "Invoices");
  EXPECT_EQ(Zipping::describeItems({"/d/report.pdf"}), "PDFs");
  EXPECT_EQ(Zipping::describeItems({"/d/a.png", "/d/b.PNG"}), "PNG files");
  EXPECT_EQ(Zipping::describeItems({"/d/a.png", "/d/b.pdf"}), "Files");
  EXPECT_EQ(Zipping::describeItems({"/d/Screenshot 1.png", "/d/Screen Shot 2.jpg"}), "Screenshots");
}

class ZipRunTest : public testing::Test {
 protected:
  void make(ChoreRun& run) {
    run.file("Desktop/Taxes/return.pdf", "tax return");
    run.file("Desktop/Taxes/2023/old.pdf", "old return");
    run.file("Documents/secret.txt", "not in the folder");
    std::filesystem::create_symlink("return.pdf", run.path("Desktop/Taxes/latest.pdf"));
    std::filesystem::create_symlink(run.path("Documents"), run.path("Desktop/Taxes/documents link"));
    ::mkfifo(run.path("Desktop/Taxes/pipe").c_str(), 0600);
  }
};

TEST_F(ZipRunTest, ZipsAFolderWithLinksAsLinksAndNoPipeAndUndoTakesTheArchiveAway) {
  ChoreRun run("zip the Taxes folder");
  make(run);
  const auto before = run.fullTree();
  const auto end = run.request();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken, "Made Desktop/Taxes.zip from the Taxes folder, which stays as it was. Undo takes the ZIP "
                        "away. 1 item was left out because it is not a file, a folder or a link: Desktop/Taxes/pipe.");
  // The links are stored as links: nothing of the folder a link points at is taken in.
  EXPECT_EQ(zippedNames(run.path("Desktop/Taxes.zip")),
            (std::vector<std::string>{"Taxes/", "Taxes/2023/", "Taxes/2023/old.pdf", "Taxes/documents link",
                                      "Taxes/latest.pdf", "Taxes/return.pdf"}));
  run.undo();
  EXPECT_EQ(run.fullTree(), before);
}

TEST_F(ZipRunTest, NeverPutsTheArchiveInsideWhatItPacks) {
  ChoreRun run("zip my Desktop");
  make(run);
  const auto end = run.request();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_TRUE(end.spoken.starts_with("Made Documents/Desktop.zip from your Desktop, which stays as it was.")) << end.spoken;
  EXPECT_FALSE(std::filesystem::exists(run.path("Desktop/Desktop.zip")));

  ChoreRun into("zip the Taxes folder into Desktop/Taxes/2023");
  make(into);
  const auto before = into.fullTree();
  const auto refused = into.request();
  EXPECT_EQ(refused.outcome, Outcome::answered);
  EXPECT_EQ(refused.spoken, "The ZIP can't go into Desktop/Taxes/2023: it would be inside the Taxes folder, which it "
                            "packs. Nothing was zipped.");
  EXPECT_EQ(into.fullTree(), before);
}

TEST_F(ZipRunTest, RefusesADestinationThatLeadsOutOfTheAllowedFolders) {
  // Up out of the allowed folders to a folder that is there, and through a link to it.
  const std::filesystem::path temporary = std::filesystem::canonical(std::filesystem::temp_directory_path());
  std::string upToTemporary = "Documents";
  // From Documents in the home folder, a folder in the temporary folder, up to the top.
  for (auto part = temporary.begin(); part != temporary.end(); ++part) upToTemporary += "/..";
  upToTemporary += "/.." + temporary.string();
  for (const std::string& destination : {upToTemporary, std::string("Documents/outside")}) {
    ChoreRun run("zip the Taxes folder into " + destination);
    make(run);
    std::filesystem::create_symlink(temporary, run.path("Documents/outside"));
    const auto before = run.fullTree();
    const auto end = run.request();
    EXPECT_EQ(end.outcome, Outcome::answered) << destination;
    EXPECT_EQ(end.spoken, "There's no folder \u201C" + destination +
                              "\u201D in your Desktop, Documents or Downloads to put the ZIP in, so nothing was zipped.");
    EXPECT_EQ(run.fullTree(), before) << destination;
  }
}

TEST_F(ZipRunTest, TakesTheNextFreeNameAndKeepsNumberedNamesWithinWhatAFolderHolds) {
  ChoreRun run("zip the Taxes folder");
  make(run);
  run.file("Desktop/Taxes.zip", "an older archive");
  ASSERT_EQ(run.request().outcome, Outcome::completed);
  EXPECT_EQ(contentsOf(run.path("Desktop/Taxes.zip")), "an older archive");
  EXPECT_FALSE(zippedNames(run.path("Desktop/Taxes 2.zip")).empty());

  const std::string longName(251, 'L');
  ChoreRun longer("zip the " + longName + " folder");
  longer.file("Desktop/" + longName + "/a.txt", "a");
  longer.file("Desktop/" + longName + ".zip", "taken");
  const auto end = longer.request();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_TRUE(std::filesystem::exists(longer.path("Desktop/" + std::string(249, 'L') + " 2.zip")));
}

TEST(ZipRun, SaysWhatIsMissingWithoutAsking) {
  ChoreRun run("zip the Taxes folder");
  const auto end = run.request();
  EXPECT_EQ(end.outcome, Outcome::answered);
  EXPECT_EQ(end.spoken, "There's no folder called \u201CTaxes\u201D in your Desktop, Documents or Downloads, so "
                        "nothing was zipped.");
  EXPECT_TRUE(fakes::eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).empty());
}

}  // namespace
}  // namespace ostrin::engine::chores
