#include "OstrinEngine/Reader/ReaderSetUp.hpp"

#include "OstrinSpec/Tools/Scope.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::engine {
namespace {

const std::string home = "/tmp/reader-home";

Scope scopeOf(std::vector<std::string> roots) {
  return Scope(home, std::move(roots), {}, home + "/.holding");
}

TEST(MakeReader, RootsComeFromTheScopeInOrderWithTheirLastComponentAsName) {
  const auto reader = makeReader(scopeOf({home + "/Desktop/", home + "/./Documents", home + "/Music/../Downloads"}), {},
                                 {}, Date{}, Calendar{});
  const std::vector<Reader::Place> expected{{"Desktop", home + "/Desktop", true},
                                            {"Documents", home + "/Documents", true},
                                            {"Downloads", home + "/Downloads", true}};
  EXPECT_EQ(reader.roots, expected);
  EXPECT_TRUE(reader.folders.empty());
  EXPECT_TRUE(reader.known.empty());
}

TEST(MakeReader, KnownItemsKeepTheirOrderAndOnlyFoldersArePlaces) {
  const std::vector<KnownItem> known{{home + "/Documents/notes.txt", false},
                                     {home + "/Documents/Tax Returns", true},
                                     {home + "/Desktop/Travel/", true}};
  const auto reader = makeReader(scopeOf({home + "/Documents"}), known, {}, Date{}, Calendar{});
  const std::vector<Reader::Place> folders{{"Tax Returns", home + "/Documents/Tax Returns", false},
                                           {"Travel", home + "/Desktop/Travel/", false}};
  const std::vector<Reader::Known> items{{"notes.txt", home + "/Documents/notes.txt", false},
                                         {"Tax Returns", home + "/Documents/Tax Returns", true},
                                         {"Travel", home + "/Desktop/Travel/", true}};
  EXPECT_EQ(reader.folders, folders);
  EXPECT_EQ(reader.known, items);
}

TEST(MakeReader, AKnownRootStaysARootOnly) {
  const std::vector<KnownItem> known{{home + "/Documents", true}, {home + "/Documents/Old", true}};
  const auto reader = makeReader(scopeOf({home + "/Documents"}), known, {}, Date{}, Calendar{});
  ASSERT_EQ(reader.roots.size(), 1U);
  EXPECT_TRUE(reader.roots[0].isRoot);
  ASSERT_EQ(reader.folders.size(), 1U);
  EXPECT_EQ(reader.folders[0].name, "Old");
  ASSERT_EQ(reader.known.size(), 1U);
  EXPECT_EQ(reader.known[0].name, "Old");
}

TEST(MakeReader, ListedPathsTimeAndCalendarAreTakenAsGiven) {
  const Date now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9};
  const Calendar calendar{TimeZone{"Europe/Zurich"}, Locale{"de_CH"}};
  const std::vector<std::string> listed{home + "/Downloads/a.pdf", home + "/Downloads/b.pdf"};
  const auto reader = makeReader(scopeOf({home + "/Downloads"}), {}, listed, now, calendar);
  EXPECT_EQ(reader.listed, listed);
  EXPECT_EQ(reader.now, now);
  EXPECT_EQ(reader.calendar, calendar);
}

}  // namespace
}  // namespace ostrin::engine
