#include "OstrinEngine/Reader/ReaderSetUp.hpp"

#include "OstrinSpec/Tools/Scope.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::engine {
namespace {

const std::string setUpHome = "/tmp/reader-setUpHome";

Scope scopeOf(std::vector<std::string> roots) {
  return Scope(setUpHome, std::move(roots), {}, setUpHome + "/.holding");
}

TEST(MakeReader, RootsComeFromTheScopeInOrderWithTheirLastComponentAsName) {
  const auto reader =
      makeReader(scopeOf({setUpHome + "/Desktop/", setUpHome + "/./Documents", setUpHome + "/Music/../Downloads"}), {},
                 {}, Date{}, Calendar{});
  const std::vector<Reader::Place> expected{{"Desktop", setUpHome + "/Desktop", true},
                                            {"Documents", setUpHome + "/Documents", true},
                                            {"Downloads", setUpHome + "/Downloads", true}};
  EXPECT_EQ(reader.roots, expected);
  EXPECT_TRUE(reader.folders.empty());
  EXPECT_TRUE(reader.known.empty());
}

TEST(MakeReader, KnownItemsKeepTheirOrderAndOnlyFoldersArePlaces) {
  const std::vector<KnownItem> known{{setUpHome + "/Documents/notes.txt", false},
                                     {setUpHome + "/Documents/Tax Returns", true},
                                     {setUpHome + "/Desktop/Travel/", true}};
  const auto reader = makeReader(scopeOf({setUpHome + "/Documents"}), known, {}, Date{}, Calendar{});
  const std::vector<Reader::Place> folders{{"Tax Returns", setUpHome + "/Documents/Tax Returns", false},
                                           {"Travel", setUpHome + "/Desktop/Travel/", false}};
  const std::vector<Reader::Known> items{{"notes.txt", setUpHome + "/Documents/notes.txt", false},
                                         {"Tax Returns", setUpHome + "/Documents/Tax Returns", true},
                                         {"Travel", setUpHome + "/Desktop/Travel/", true}};
  EXPECT_EQ(reader.folders, folders);
  EXPECT_EQ(reader.known, items);
}

TEST(MakeReader, AKnownRootStaysARootOnly) {
  const std::vector<KnownItem> known{{setUpHome + "/Documents", true}, {setUpHome + "/Documents/Old", true}};
  const auto reader = makeReader(scopeOf({setUpHome + "/Documents"}), known, {}, Date{}, Calendar{});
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
  const std::vector<std::string> listed{setUpHome + "/Downloads/a.pdf", setUpHome + "/Downloads/b.pdf"};
  const auto reader = makeReader(scopeOf({setUpHome + "/Downloads"}), {}, listed, now, calendar);
  EXPECT_EQ(reader.listed, listed);
  EXPECT_EQ(reader.now, now);
  EXPECT_EQ(reader.calendar, calendar);
}

}  // namespace
}  // namespace ostrin::engine
