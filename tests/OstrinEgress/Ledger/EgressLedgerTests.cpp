#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinEgress/Ledger/LedgerTime.hpp"
#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

namespace ostrin::egress {
namespace {

using std::chrono::milliseconds;
using testing::HasSubstr;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Date at(std::int64_t millisecondsSince1970) { return Date(milliseconds(millisecondsSince1970)); }

LedgerEntry request(std::string url = "https://example.org/a") {
  LedgerEntry entry;
  entry.id = UUID::random();
  entry.at = at(1'765'000'000'123);
  entry.purpose = LedgerEntry::Purpose::page;
  entry.host = "example.org";
  entry.url = std::move(url);
  entry.method = "GET";
  return entry;
}

LedgerEntry answered(LedgerEntry entry) {
  entry.status = 200;
  entry.bytesSent = 120;
  entry.bytesReceived = 4000;
  return entry;
}

class EgressLedgerTest : public testing::Test {
 protected:
  platform::TemporaryFolder folder;
  std::string path = folder.path() + "/Support/egress-ledger.jsonl";
};

TEST(LedgerTime, WritesAndReadsWholeMilliseconds) {
  struct Case {
    Date instant;
    const char* text;
    Date readBack;
  };
  const Case cases[] = {
      {at(-1), "1969-12-31T23:59:59.999Z", at(-1)},
      {at(0), "1970-01-01T00:00:00.000Z", at(0)},
      {Date(std::chrono::microseconds(2'000'400)), "1970-01-01T00:00:02.000Z", at(2000)},
      {Date(std::chrono::microseconds(2'000'500)), "1970-01-01T00:00:02.001Z", at(2001)},
      {at(1'765'000'000'123), "2025-12-06T05:46:40.123Z", at(1'765'000'000'123)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ledgerTimeText(c.instant), c.text);
    EXPECT_EQ(dateFromLedgerTime(c.text), c.readBack) << c.text;
    EXPECT_EQ(cutToMilliseconds(c.instant), c.readBack) << c.text;
  }
}

TEST(LedgerTime, RefusesOtherShapes) {
  for (const char* text : {"2025-12-06T05:46:40Z", "2025-12-06T05:46:40.12Z", "2025-12-06T05:46:40.1234Z",
                           "2025-12-06T05:46:40.123", "2025-13-06T05:46:40.123Z", "2025-12-06 05:46:40.123Z",
                           "2025-12-06T05:46:40.1a3Z", ""}) {
    EXPECT_EQ(dateFromLedgerTime(text), std::nullopt) << text;
  }
}

TEST(LedgerLine, SortsKeysLeavesOutAbsentFieldsAndKeepsSlashes) {
  LedgerEntry entry = request("https://example.org/a/b");
  entry.id = *UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
  EXPECT_EQ(ledgerLine(entry),
            R"({"at":"2025-12-06T05:46:40.123Z","bytesReceived":0,"bytesSent":0,"host":"example.org",)"
            R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","method":"GET","purpose":"page",)"
            R"("url":"https://example.org/a/b"})");
  EXPECT_EQ(entryFromLedgerLine(ledgerLine(entry)), entry);

  entry.query = "words";
  entry.status = 301;
  entry.run = UUID::random();
  entry.failure = "failed";
  entry.redirectedFrom = UUID::random();
  entry.framework = "MapKit";
  const std::string line = ledgerLine(entry);
  const char* order[] = {"\"at\"",   "\"bytesReceived\"", "\"bytesSent\"", "\"failure\"", "\"framework\"",
                         "\"host\"", "\"id\"",            "\"method\"",    "\"purpose\"", "\"query\"",
                         "\"redirectedFrom\"", "\"run\"", "\"status\"",    "\"url\""};
  std::size_t last = 0;
  for (const char* key : order) {
    const std::size_t place = line.find(key);
    ASSERT_NE(place, std::string::npos) << key;
    if (last != 0) {
      EXPECT_GT(place, last) << key;
    }
    last = place;
  }
  EXPECT_EQ(entryFromLedgerLine(line), entry);
}

TEST(LedgerLine, EntryThatIsNotTextCannotBeWritten) {
  LedgerEntry entry = request();
  entry.query = std::string("bad \xff byte");
  EXPECT_THROW(ledgerLine(entry), CodingError);
}

TEST_F(EgressLedgerTest, CreatesFolderAndOwnerOnlyFile) {
  const auto ledger = EgressLedger::open(path);
  EXPECT_TRUE(ledger->entries().empty());
  EXPECT_EQ(ledger->unreadableLines(), 0);
  struct stat facts {};
  ASSERT_EQ(::stat(path.c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0600u);
}

TEST_F(EgressLedgerTest, RefusesALinkOrAFolderInItsPlace) {
  const std::string elsewhere = platform::writeFileAt(folder.path() + "/elsewhere", "");
  platform::makeLinkAt(path, elsewhere);
  try {
    EgressLedger::open(path);
    FAIL() << "opened through a link";
  } catch (const EgressLedger::Failure& failure) {
    EXPECT_EQ(failure.kind(), EgressLedger::FailureKind::cannotOpen);
    EXPECT_THAT(failure.what(), HasSubstr("The network ledger at " + path + " could not be opened: "));
  }
  EXPECT_EQ(fileText(elsewhere), "");

  const std::string folderPath = platform::makeFolderAt(folder.path() + "/AFolder/egress-ledger.jsonl");
  EXPECT_THROW(EgressLedger::open(folderPath), EgressLedger::Failure);
}

TEST_F(EgressLedgerTest, LeavingLineIsOnDiskBeforeItReturnsAndResultMergesOnReopening) {
  const LedgerEntry entry = request();
  {
    const auto ledger = EgressLedger::open(path);
    ledger->recordLeaving(answered(entry));
    const auto leaving = entryFromLedgerLine(fileText(path).substr(0, fileText(path).size() - 1));
    ASSERT_TRUE(leaving);
    EXPECT_EQ(leaving->failure, std::string(leavingText));
    EXPECT_EQ(leaving->status, std::nullopt);
    EXPECT_EQ(leaving->bytesSent, 0);
    EXPECT_EQ(leaving->bytesReceived, 0);
    EXPECT_TRUE(ledger->entries().empty()) << "a leaving line is not held";
    ledger->record(answered(entry));
    EXPECT_EQ(ledger->entries(), std::vector{answered(entry)});
  }
  const auto reopened = EgressLedger::open(path);
  EXPECT_EQ(reopened->entries(), std::vector{answered(entry)});
}

TEST_F(EgressLedgerTest, ReadsDamagedBlankAndUnansweredLines) {
  const LedgerEntry unanswered = request("https://example.org/never");
  const LedgerEntry orphan = answered(request("https://example.org/orphan"));
  LedgerEntry leaving = unanswered;
  leaving.failure = std::string(leavingText);
  std::string withExtraKey = ledgerLine(orphan);
  withExtraKey.insert(1, R"("unknown":1,)");
  const std::string text = ledgerLine(leaving) + "\n\n \t\r\n" + " " + withExtraKey + "\n" +
                           R"({"at":"2025-12-06T05:46:40Z","id":"x"})" + "\n" + "not json\n" +
                           R"({"bytesReceived":0})" + "\n" + ledgerLine(orphan).substr(0, 40);
  platform::writeFileAt(path, text);

  const auto ledger = EgressLedger::open(path);
  EXPECT_EQ(ledger->unreadableLines(), 4);
  LedgerEntry neverRecorded = unanswered;
  neverRecorded.failure = std::string(neverRecordedText);
  EXPECT_EQ(ledger->entries(), (std::vector{neverRecorded, orphan}));

  // The half line at the end is sealed by the next write, so both stay apart.
  const LedgerEntry next = answered(request("https://example.org/next"));
  ledger->recordLeaving(next);
  ledger->record(next);
  const auto reopened = EgressLedger::open(path);
  EXPECT_EQ(reopened->unreadableLines(), 4);
  EXPECT_EQ(reopened->entries().back(), next);
}

TEST_F(EgressLedgerTest, TwoResultsWithOneIdAreTwoUntilReopened) {
  const LedgerEntry first = answered(request());
  LedgerEntry second = first;
  second.status = 404;
  {
    const auto ledger = EgressLedger::open(path);
    ledger->record(first);
    ledger->record(second);
    EXPECT_EQ(ledger->entries().size(), 2u);
  }
  EXPECT_EQ(EgressLedger::open(path)->entries(), std::vector{second});
}

TEST_F(EgressLedgerTest, HeldEntriesCarryTheCutTime) {
  const auto ledger = EgressLedger::open(path);
  LedgerEntry entry = answered(request());
  entry.at = Date(std::chrono::microseconds(2'000'400));
  ledger->record(entry);
  EXPECT_EQ(ledger->entries().front().at, at(2000));
}

TEST_F(EgressLedgerTest, ListenersHearResultsFromTheirStartOnly) {
  const auto ledger = EgressLedger::open(path);
  const LedgerEntry before = answered(request("https://example.org/before"));
  ledger->record(before);
  auto listener = ledger->newEntries();
  const LedgerEntry after = answered(request("https://example.org/after"));
  ledger->recordLeaving(after);
  ledger->record(after);
  EXPECT_EQ(listener.next(), after);
}

TEST(SilentLedger, HasNothingAndItsStreamHasEnded) {
  SilentLedger silent;
  EXPECT_TRUE(silent.entries().empty());
  EXPECT_EQ(silent.newEntries().next(), std::nullopt);
}

// A disk whose writes or forcing fail on demand.
struct FailingDisk {
  bool writesFail = false;
  bool forcingFails = false;
  int writes = 0;

  EgressLedger::Disk disk() {
    return {[this](int descriptor, std::span<const std::byte> bytes) {
              ++writes;
              if (writesFail) return ENOSPC;
              return ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) ? 0
                                                                                                          : EIO;
            },
            [this](int) { return forcingFails ? EIO : 0; }};
  }
};

TEST_F(EgressLedgerTest, WaitingResultsAreWrittenBeforeTheNextLeavingLine) {
  FailingDisk disk;
  const auto ledger = EgressLedger::open(path, disk.disk());
  const LedgerEntry first = answered(request("https://example.org/first"));
  ledger->recordLeaving(first);

  disk.writesFail = true;
  try {
    ledger->record(first);
    FAIL() << "a failed write was reported as written";
  } catch (const EgressLedger::Failure& failure) {
    EXPECT_EQ(failure.kind(), EgressLedger::FailureKind::cannotWrite);
    EXPECT_THAT(failure.what(), HasSubstr("The network ledger could not be written: "));
  }
  EXPECT_EQ(ledger->entries(), std::vector{first}) << "the result stays held";

  // The waiting result blocks a new request while it cannot be written.
  const LedgerEntry second = request("https://example.org/second");
  EXPECT_THROW(ledger->recordLeaving(second), EgressLedger::Failure);
  EXPECT_EQ(fileText(path).find("second"), std::string::npos);

  disk.writesFail = false;
  ledger->recordLeaving(second);
  const std::string text = fileText(path);
  const std::size_t firstResult = text.find("\"status\":200");
  ASSERT_NE(firstResult, std::string::npos);
  EXPECT_LT(firstResult, text.find("second"));
  EXPECT_EQ(EgressLedger::open(path)->entries().front(), first);
}

TEST_F(EgressLedgerTest, FailedForcingFailsTheLeavingLine) {
  FailingDisk disk;
  disk.forcingFails = true;
  const auto ledger = EgressLedger::open(path, disk.disk());
  EXPECT_THROW(ledger->recordLeaving(request()), EgressLedger::Failure);
}

TEST_F(EgressLedgerTest, HandOffsWriteBothLinesWithTheirLabels) {
  const auto ledger = EgressLedger::open(path);
  const UUID run = UUID::random();
  ledger->recordPlaceOpened("Apple Maps", "Maps", "Bakery", run);
  ledger->recordPageOpened("https://www.example.org/page", "Firefox", std::nullopt);
  ledger->recordPageOpened("not an address", "Firefox", std::nullopt);
  ledger->recordSearchInSafari("tide times");
  ledger->recordSent("Mail", "To Ana: Plans", run);

  const auto entries = EgressLedger::open(path)->entries();
  ASSERT_EQ(entries.size(), 5u);
  struct Expected {
    LedgerEntry::Purpose purpose;
    const char* host;
    const char* url;
    const char* method;
    const char* query;
    bool hasRun;
  };
  const Expected expected[] = {
      {LedgerEntry::Purpose::places, "Apple Maps", "Opened in Maps", "Maps", "Bakery", true},
      {LedgerEntry::Purpose::page, "www.example.org", "Opened in Firefox", "Firefox", "https://www.example.org/page",
       false},
      {LedgerEntry::Purpose::page, "not an address", "Opened in Firefox", "Firefox", "not an address", false},
      {LedgerEntry::Purpose::search, "Your search engine", "Opened in Safari", "Safari", "tide times", false},
      {LedgerEntry::Purpose::mail, "Your mail account", "Sent through Mail", "Mail", "To Ana: Plans", true},
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].purpose, expected[i].purpose) << i;
    EXPECT_EQ(entries[i].host, expected[i].host) << i;
    EXPECT_EQ(entries[i].url, expected[i].url) << i;
    EXPECT_EQ(entries[i].method, expected[i].method) << i;
    EXPECT_EQ(entries[i].framework, std::string(expected[i].method)) << i;
    EXPECT_EQ(entries[i].query, std::string(expected[i].query)) << i;
    EXPECT_EQ(entries[i].run.has_value(), expected[i].hasRun) << i;
    EXPECT_EQ(entries[i].failure, std::nullopt) << i;
  }
}

FrameworkRequest forecastCall(std::optional<UUID> run = std::nullopt) {
  FrameworkRequest call;
  call.purpose = LedgerEntry::Purpose::weather;
  call.service = "Apple Weather";
  call.framework = "WeatherKit";
  call.call = "WeatherService.weather";
  call.sent = "Lisbon (38.7223, -9.1393)";
  call.run = run;
  return call;
}

TEST_F(EgressLedgerTest, FrameworkCallIsLedgeredBeforeItIsMadeAndAnsweredUnderTheSameId) {
  const auto ledger = EgressLedger::open(path);
  const UUID run = UUID::random();
  std::size_t linesWhenCalled = 0;
  const int value = ledger->recordFrameworkCall(forecastCall(run), nullptr, [&] {
    const std::string text = fileText(path);
    linesWhenCalled = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return 21;
  });
  EXPECT_EQ(value, 21);
  EXPECT_EQ(linesWhenCalled, 1u) << "the leaving line is on disk before the call";

  const auto entries = EgressLedger::open(path)->entries();
  ASSERT_EQ(entries.size(), 1u) << "both lines share one id";
  const LedgerEntry& entry = entries.front();
  EXPECT_EQ(entry.purpose, LedgerEntry::Purpose::weather);
  EXPECT_EQ(entry.host, "Apple Weather");
  EXPECT_EQ(entry.url, "WeatherService.weather");
  EXPECT_EQ(entry.method, "WeatherKit");
  EXPECT_EQ(entry.framework, std::optional<std::string>("WeatherKit"));
  EXPECT_EQ(entry.query, std::optional<std::string>("Lisbon (38.7223, -9.1393)"));
  EXPECT_EQ(entry.run, std::optional(run));
  EXPECT_EQ(entry.bytesSent, 0);
  EXPECT_EQ(entry.bytesReceived, 0);
  EXPECT_EQ(entry.status, std::nullopt);
  EXPECT_EQ(entry.failure, std::nullopt);
}

TEST_F(EgressLedgerTest, FrameworkCallIsNotMadeWhenItsLeavingLineCannotBeWritten) {
  FailingDisk disk;
  const auto ledger = EgressLedger::open(path, disk.disk());
  disk.forcingFails = true;
  bool called = false;
  try {
    ledger->recordFrameworkCall(forecastCall(), nullptr, [&] {
      called = true;
      return 0;
    });
    FAIL() << "a call whose leaving line failed was made";
  } catch (const EgressError& error) {
    EXPECT_EQ(error.kind(), EgressError::Kind::ledgerUnavailable);
    EXPECT_THAT(error.description(), HasSubstr("Nothing was sent because the network ledger cannot be written: "
                                               "The network ledger could not be written: "));
  }
  EXPECT_FALSE(called);
}

TEST_F(EgressLedgerTest, FailedFrameworkCallsAreWordedInTheLedgerAndReachTheCallerTranslated) {
  struct FrameworkFailureCase {
    const char* name;
    std::function<void()> fail;
    std::optional<EgressError> translation;
    const char* ledgered;
    // What the caller receives: "offline", "placeNotFound", "status" (the
    // egress error of that case), "canceled" or "unchanged" (the call's own).
    const char* thrown;
  };
  const FrameworkFailureCase cases[] = {
      {"translated", [] { throw std::runtime_error("network down"); },
       EgressError::plain(EgressError::Kind::offline), "no connection", "offline"},
      {"untranslated egress error kept",
       [] { throw EgressError::withText(EgressError::Kind::placeNotFound, "Atlantis"); }, std::nullopt,
       "no such place", "placeNotFound"},
      {"translation with no ledger wording", [] { throw std::runtime_error("odd"); },
       EgressError::withNumber(EgressError::Kind::status, 500), "failed", "status"},
      {"untranslated other error", [] { throw std::runtime_error("odd"); }, std::nullopt, "failed", "unchanged"},
      {"cancelled", [] { throw Cancellation(); }, std::nullopt, "canceled", "canceled"},
  };
  for (const FrameworkFailureCase& failureCase : cases) {
    platform::TemporaryFolder own;
    const std::string ownPath = own.path() + "/egress-ledger.jsonl";
    const auto ledger = EgressLedger::open(ownPath);
    const auto translate = [&](const std::exception_ptr&) { return failureCase.translation; };
    std::string thrown;
    try {
      ledger->recordFrameworkCall(forecastCall(), translate, [&] {
        failureCase.fail();
        return 0;
      });
    } catch (const Cancellation&) {
      thrown = "canceled";
    } catch (const EgressError& error) {
      thrown = error.kind() == EgressError::Kind::offline         ? "offline"
               : error.kind() == EgressError::Kind::placeNotFound ? "placeNotFound"
               : error.kind() == EgressError::Kind::status        ? "status"
                                                                   : "another egress error";
    } catch (const std::runtime_error&) {
      thrown = "unchanged";
    }
    EXPECT_EQ(thrown, failureCase.thrown) << failureCase.name;
    const auto entries = EgressLedger::open(ownPath)->entries();
    ASSERT_EQ(entries.size(), 1u) << failureCase.name;
    EXPECT_EQ(entries.front().failure, std::optional<std::string>(failureCase.ledgered)) << failureCase.name;
  }
}

TEST_F(EgressLedgerTest, FrameworkCallKeepsItsValueWhenItsResultLineCannotBeWritten) {
  FailingDisk disk;
  const auto ledger = EgressLedger::open(path, disk.disk());
  const int value = ledger->recordFrameworkCall(forecastCall(), nullptr, [&] {
    disk.writesFail = true;
    return 7;
  });
  EXPECT_EQ(value, 7);
  disk.writesFail = false;
  ledger->flush();
  const auto entries = EgressLedger::open(path)->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front().failure, std::nullopt) << "the held result is written at the next write";
}

}  // namespace
}  // namespace ostrin::egress
