#include "OstrinTools/Finding/FileFacts.hpp"
#include "OstrinTools/Finding/FileQuery.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

using namespace std::chrono;

const Date day = sys_days{year{2026} / 10 / 1};

FileFacts item(std::string name, bool isFolder, std::int64_t size, std::optional<Date> changed) {
  FileFacts facts;
  facts.path = "/home/ana/" + name;
  facts.name = std::move(name);
  facts.isFolder = isFolder;
  facts.size = size;
  facts.changed = changed;
  return facts;
}

TEST(FileQuery, EmptyOnlyWithoutConditions) {
  FileQuery query;
  query.filesOnly = true;
  query.isShallow = true;
  EXPECT_TRUE(query.isEmpty());
  EXPECT_EQ(query.spotlightQuery(true), "");
  query.minimumBytes = 0;
  EXPECT_FALSE(query.isEmpty());
}

TEST(FileQuery, MatchesEveryConditionButTheWords) {
  FileQuery before;
  before.activity = DateFilter{DateFilter::Before{day}};
  FileQuery since;
  since.activity = DateFilter{DateFilter::Since{day}};
  FileQuery large;
  large.minimumBytes = 100;
  FileQuery named;
  named.name = "my report.pdf";
  FileQuery files;
  files.filesOnly = true;
  struct Case {
    const char* name;
    const FileQuery& query;
    FileFacts facts;
    bool matches;
  };
  const Case cases[] = {
      {"an old folder never matches before", before, item("Old", true, 0, day - days{400}), false},
      {"an old file does", before, item("old.txt", false, 1, day - days{400}), true},
      {"a new folder matches since", since, item("New", true, 0, day + days{1}), true},
      {"no date matches neither", since, item("x.txt", false, 1, std::nullopt), false},
      {"no date matches neither, before", before, item("x.txt", false, 1, std::nullopt), false},
      {"exactly the minimum size", large, item("a.bin", false, 100, std::nullopt), true},
      {"below it", large, item("a.bin", false, 99, std::nullopt), false},
      {"folders never have a size", large, item("A", true, 1000, std::nullopt), false},
      {"the folded name", named, item("My Report.PDF", false, 1, std::nullopt), true},
      {"another name", named, item("My Report 2.pdf", false, 1, std::nullopt), false},
      {"files only", files, item("A", true, 0, std::nullopt), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.query.matches(c.facts), c.matches) << c.name;
}

TEST(FileQuery, WordsAreFoundInTheFoldedName) {
  FileQuery query;
  EXPECT_TRUE(query.nameHasWords("anything"));
  query.words = {"re", "port"};
  EXPECT_TRUE(query.nameHasWords("REPORT.pdf"));
  EXPECT_FALSE(query.nameHasWords("rep.pdf"));
}

TEST(FileQuery, SpotlightQueries) {
  FileQuery words;
  words.words = {"a\"b*"};
  EXPECT_EQ(words.spotlightQuery(false),
            "(kMDItemFSName == \"*a\\\"b\\**\"cd || kMDItemTextContent == \"a\\\"b\\**\"cdw)");
  FileQuery named;
  named.name = "my  report";
  named.minimumBytes = 5;
  EXPECT_EQ(named.spotlightQuery(false), "kMDItemFSName == \"my**report\"cd && kMDItemFSSize >= 5");
  const std::string t = "$time.iso(2026-10-01T00:00:00Z)";
  FileQuery since;
  since.activity = DateFilter{DateFilter::Since{day}};
  const std::string sinceClause =
      "(kMDItemFSContentChangeDate >= " + t + " || kMDItemDateAdded >= " + t + " || kMDItemLastUsedDate >= " + t + ")";
  EXPECT_EQ(since.spotlightQuery(false), sinceClause);
  since.words = {"q3"};
  const std::string wordClause = "(kMDItemFSName == \"*q3*\"cd || kMDItemTextContent == \"q3*\"cdw)";
  EXPECT_EQ(since.spotlightQuery(false), wordClause);
  EXPECT_EQ(since.spotlightQuery(true), wordClause + " && " + sinceClause);
  FileQuery before;
  before.activity = DateFilter{DateFilter::Before{day}};
  EXPECT_EQ(before.spotlightQuery(false), "kMDItemFSContentChangeDate < " + t);
  EXPECT_EQ(before.spotlightQuery(true), "kMDItemFSContentChangeDate < " + t + " && (kMDItemDateAdded < " + t +
                                             " || kMDItemDateAdded != *) && (kMDItemLastUsedDate < " + t +
                                             " || kMDItemLastUsedDate != *)");
}

}  // namespace
}  // namespace ostrin::tools
