#include "Platform/Storage/Compression.hpp"
#include "Platform/Storage/SQLiteDatabase.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

using namespace std::chrono_literals;
using Step = SQLiteStatement::Step;

TEST(SQLiteDatabase, StatementsReportEveryResult) {
  TemporaryFolder folder;
  auto database = SQLiteDatabase::open(folder / "a.sqlite", 100ms);
  ASSERT_TRUE(database);
  EXPECT_TRUE(database->execute("CREATE TABLE t(k INTEGER PRIMARY KEY, v BLOB NOT NULL, r REAL)"));
  EXPECT_FALSE(database->execute("CREATE TABLE t(k)"));
  EXPECT_FALSE(database->prepare("SELECT nothing FROM nowhere"));

  auto insert = database->prepare("INSERT INTO t(k, v, r) VALUES (?, ?, ?)");
  ASSERT_TRUE(insert);
  EXPECT_TRUE(insert->bind(1, std::int64_t{7}));
  EXPECT_TRUE(insert->bind(2, std::vector<std::uint8_t>{1, 0, 2}));
  EXPECT_TRUE(insert->bind(3, 2.5));
  EXPECT_FALSE(insert->bind(4, 1.0));
  EXPECT_EQ(insert->step(), Step::done);
  // The same key again breaks the primary key: a failure, not done.
  auto again = database->prepare("INSERT INTO t(k, v) VALUES (7, x'00')");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->step(), Step::failed);

  auto select = database->prepare("SELECT k, v, r, NULL FROM t");
  ASSERT_TRUE(select);
  ASSERT_EQ(select->step(), Step::row);
  EXPECT_EQ(select->integer(0), 7);
  EXPECT_EQ(select->blob(1), (std::vector<std::uint8_t>{1, 0, 2}));
  EXPECT_EQ(select->real(2), 2.5);
  EXPECT_TRUE(select->isNull(3));
  EXPECT_EQ(select->step(), Step::done);
}

TEST(SQLiteDatabase, RefusesLinksAndUnopenablePaths) {
  TemporaryFolder folder;
  folder.file("real.sqlite");
  makeLinkAt(folder / "link.sqlite", folder / "real.sqlite");
  EXPECT_FALSE(SQLiteDatabase::open(folder / "link.sqlite", 100ms));
  EXPECT_FALSE(SQLiteDatabase::open(folder / "missing/a.sqlite", 100ms));
}

TEST(SQLiteDatabase, ASecondWriterFailsOnlyAfterItsBusyTimeout) {
  TemporaryFolder folder;
  auto first = SQLiteDatabase::open(folder / "a.sqlite", 100ms);
  auto second = SQLiteDatabase::open(folder / "a.sqlite", 100ms);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->execute("PRAGMA journal_mode = WAL; CREATE TABLE t(k INTEGER)"));
  ASSERT_TRUE(first->execute("BEGIN IMMEDIATE; INSERT INTO t VALUES (1)"));
  EXPECT_FALSE(second->execute("BEGIN IMMEDIATE"));
  ASSERT_TRUE(first->execute("COMMIT"));
  EXPECT_TRUE(second->execute("BEGIN IMMEDIATE; INSERT INTO t VALUES (2); COMMIT"));
}

TEST(Compression, RoundTripsAndRefusesDamage) {
  const std::string text(5000, 'a');
  const auto packed = zlibCompressed(text);
  ASSERT_TRUE(packed);
  EXPECT_LT(packed->size(), text.size());
  const auto unpacked = zlibExpanded(packed->data(), packed->size(), 10000);
  ASSERT_TRUE(unpacked);
  EXPECT_EQ(std::string(unpacked->begin(), unpacked->end()), text);
  // Over the ceiling, cut short, or not zlib at all.
  EXPECT_FALSE(zlibExpanded(packed->data(), packed->size(), 4999));
  EXPECT_FALSE(zlibExpanded(packed->data(), packed->size() - 3, 10000));
  const std::uint8_t noise[] = {1, 2, 3, 4};
  EXPECT_FALSE(zlibExpanded(noise, sizeof noise, 10000));
}

}  // namespace
}  // namespace ostrin::platform
