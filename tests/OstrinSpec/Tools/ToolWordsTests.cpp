#include "OstrinSpec/Tools/ToolWords.hpp"

#include <gtest/gtest.h>

#include <set>

namespace ostrin {
namespace {

TEST(ToolWords, TheTableHoldsEveryToolOnceWithTwoSharingAnActivity) {
  const auto& phrases = ToolWords::phrases();
  EXPECT_EQ(phrases.size(), 68U);
  std::set<std::string> activities;
  for (const auto& [name, words] : phrases) activities.insert(words);
  EXPECT_EQ(activities.size(), 67U);  // "draft_email" and "draft_mail"
}

TEST(ToolWords, ActivityNamesToolsByWhatTheyDo) {
  struct Case {
    const char* name;
    const char* activity;
    const char* capitalized;
  };
  const Case cases[] = {
      {"find_files", "finding files", "Finding files"},
      {"get_weather", "the weather", "The weather"},
      {"recall", "searching your work", "Searching your work"},
      {"quit_idle_apps", "quitting apps you aren't using", "Quitting apps you aren't using"},
      {"power_mac", "sleep, restart and shut down", "Sleep, restart and shut down"},
      {"make_zip", "making a ZIP", "Making a ZIP"},
      {"draft_email", "drafting an email", "Drafting an email"},
      {"draft_mail", "drafting an email", "Drafting an email"},
      {"write_text_file", "writing a text file", "Writing a text file"},
      // Names not in the table are spaced out, matched exactly.
      {"open_the_pod_bay", "open the pod bay", "Open the pod bay"},
      {"Find_Files", "Find Files", "Find Files"},
      {"findfiles", "findfiles", "Findfiles"},
      {"_leading", " leading", " leading"},
      {"écrire_note", "écrire note", "Écrire note"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToolWords::activity(c.name), c.activity) << c.name;
    EXPECT_EQ(ToolWords::capitalizedActivity(c.name), c.capitalized) << c.name;
  }
}

TEST(ToolWords, SpacedNameNeverLooksInTheTable) {
  EXPECT_EQ(ToolWords::spacedName("find_files"), "find files");
  EXPECT_EQ(ToolWords::spacedName("a__b"), "a  b");
  EXPECT_EQ(ToolWords::spacedName("recall"), "recall");
}

TEST(ToolWords, ActivitiesJoinEachActivityOnceWithinTheLimit) {
  struct Case {
    std::vector<std::string> names;
    std::size_t limit;
    const char* phrase;
  };
  const Case cases[] = {
      {{}, 3, ""},
      {{"web_search"}, 3, "searching the web"},
      {{"draft_email", "draft_mail"}, 3, "drafting an email"},
      {{"find_files", "read_file"}, 3, "finding files and reading a file"},
      {{"find_files", "read_file", "move_files"}, 3, "finding files, reading a file and moving files"},
      {{"find_files", "read_file", "find_files", "move_files"}, 3, "finding files, reading a file and moving files"},
      {{"find_files", "read_file", "move_files", "copy_files", "make_zip"},
       3,
       "finding files, reading a file, moving files and 2 more"},
      {{"find_files", "read_file", "move_files", "copy_files"},
       3,
       "finding files, reading a file, moving files and 1 more"},
      // Repeats are not counted among the more.
      {{"draft_email", "find_files", "draft_mail", "read_file", "move_files"},
       2,
       "drafting an email, finding files and 2 more"},
      {{"open_the_pod_bay", "find_files"}, 3, "open the pod bay and finding files"},
      {{"find_files", "read_file"}, 1, "finding files and 1 more"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolWords::activities(c.names, c.limit), c.phrase) << c.phrase;
}

}  // namespace
}  // namespace ostrin
