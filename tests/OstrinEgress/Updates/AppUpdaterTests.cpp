#include "OstrinEgress/Updates/AppUpdater.hpp"

#include "../Platform/TemporaryFolder.hpp"
#include "UpdateFixtures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace ostrin::egress {
namespace {

namespace fs = std::filesystem;
using Kind = UpdateStatus::Kind;

constexpr const char* feedAddress = "https://updates.example/feed.xml";
constexpr const char* archiveAddress = "https://updates.example/ostrin-120.archive";

// Answers each address with what the test put there, and counts requests.
class AddressedTransport final : public Transport {
 public:
  std::map<std::string, TransferOutcome> answers;
  std::vector<std::string> asked;

  TransferOutcome transfer(const Hop& hop, std::size_t limit, std::stop_token) override {
    asked.push_back(hop.url);
    const auto found = answers.find(hop.url);
    TransferOutcome outcome;
    outcome.status = 404;
    if (found != answers.end()) outcome = found->second;
    if (outcome.body.size() > limit) outcome.overflowed = true;
    return outcome;
  }
};

TransferOutcome ok(std::string body, int status = 200) {
  TransferOutcome outcome;
  outcome.status = status;
  outcome.body = std::move(body);
  return outcome;
}

std::string feedOffering(const std::string& build, const std::string& signature, std::size_t length) {
  return R"(<rss xmlns:sparkle="s"><channel><item><sparkle:version>)" + build +
         R"(</sparkle:version><sparkle:shortVersionString>1.2</sparkle:shortVersionString><enclosure url=")" +
         archiveAddress + R"(" length=")" + std::to_string(length) + R"(" sparkle:edSignature=")" + signature +
         R"("/></item></channel></rss>)";
}

class AppUpdaterTest : public testing::Test {
 protected:
  AppUpdaterTest() {
    fs::create_directories(installation + "/versions/110/bin");
    fs::create_directory_symlink("versions/110", installation + "/current");
    archive = writeArchive(programEntries(key, "Ostrin", "org.ostrin.kivo", "120"));
    serve(feedOffering("120", key.signatureText(archive), archive.size()), archive);
  }

  void serve(const std::string& feed, const std::string& archiveBytes) {
    transport->answers[feedAddress] = ok(feed);
    transport->answers[archiveAddress] = ok(archiveBytes);
  }

  AppUpdater::Setup setup() {
    AppUpdater::Setup s;
    s.source = UpdateSource{feedAddress, key.publicKeyText(), "org.ostrin.kivo"};
    s.ledger = ledger;
    s.folder = support.path() + "/Updates";
    s.build = "110";
    s.installation = installation;
    s.identity = {"110", "https://ostrin.example/"};
    s.transport = transport;
    return s;
  }

  TestSigningKey key;
  std::string archive;
  platform::TemporaryFolder support;
  platform::TemporaryFolder installRoot;
  std::string installation = installRoot.path();
  std::shared_ptr<EgressLedger> ledger = EgressLedger::open(support.path() + "/egress-ledger.jsonl");
  std::shared_ptr<AddressedTransport> transport = std::make_shared<AddressedTransport>();
};

TEST_F(AppUpdaterTest, WithoutASourceAPathOrTheNetworkItSendsNothing) {
  struct Case {
    const char* name;
    std::function<void(AppUpdater::Setup&)> change;
    Kind kind;
  };
  const Case cases[] = {
      {"no feed", [](AppUpdater::Setup& s) { s.source.feed.reset(); }, Kind::notSetUp},
      {"no key", [](AppUpdater::Setup& s) { s.source.publicKey.reset(); }, Kind::notSetUp},
      {"a key that is no key", [](AppUpdater::Setup& s) { s.source.publicKey = "c2hvcnQ="; }, Kind::notSetUp},
      {"installed by the package manager", [](AppUpdater::Setup& s) { s.installation.reset(); },
       Kind::managedBySystem},
      {"offline", [](AppUpdater::Setup& s) { s.online = false; }, Kind::offline},
      {"without a ledger", [](AppUpdater::Setup& s) { s.ledger.reset(); }, Kind::offline},
  };
  for (const Case& c : cases) {
    AppUpdater::Setup s = setup();
    c.change(s);
    AppUpdater updater(std::move(s));
    EXPECT_EQ(updater.status().kind, c.kind) << c.name;
    EXPECT_EQ(updater.check().kind, c.kind) << c.name;
  }
  EXPECT_TRUE(transport->asked.empty());
  EXPECT_TRUE(ledger->entries().empty());
}

TEST_F(AppUpdaterTest, ACheckDownloadsStagesAndReportsEachState) {
  AppUpdater updater(setup());
  EXPECT_EQ(updater.status().kind, Kind::idle);
  auto follower = updater.statuses();
  EXPECT_EQ(updater.check(), UpdateStatus::withText(Kind::ready, "1.2"));
  EXPECT_EQ(follower.next(), UpdateStatus::of(Kind::checking));
  EXPECT_EQ(follower.next(), UpdateStatus::withText(Kind::downloading, "1.2"));
  EXPECT_EQ(follower.next(), UpdateStatus::withText(Kind::ready, "1.2"));

  const auto entries = ledger->entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].purpose, LedgerEntry::Purpose::update);
  EXPECT_EQ(entries[1].purpose, LedgerEntry::Purpose::download);

  EXPECT_EQ(updater.check().kind, Kind::ready) << "no second check once ready";
  EXPECT_EQ(transport->asked.size(), 2u);
}

TEST_F(AppUpdaterTest, RefusedFeedsAndDownloadsEndInAFailureSentence) {
  TestSigningKey otherKey;
  std::string tampered = archive;
  tampered[tampered.find("words")] = 'W';
  struct Case {
    const char* name;
    std::string feed;
    std::string archive;
    int feedStatus;
    UpdateStatus ended;
  };
  const Case cases[] = {
      {"feed answers 304", feedOffering("120", key.signatureText(archive), archive.size()), archive, 304,
       UpdateStatus::withText(Kind::failed, "The update feed answered 304.")},
      {"feed is not XML", "<rss", archive, 200, UpdateStatus::withText(Kind::failed, "The update feed could not be read.")},
      {"signed by another key", feedOffering("120", otherKey.signatureText(archive), archive.size()), archive, 200,
       UpdateStatus::withText(Kind::failed, "The update's signature did not match Ostrin's key, so it was not used.")},
      {"archive changed after signing", feedOffering("120", key.signatureText(archive), archive.size()), tampered,
       200,
       UpdateStatus::withText(Kind::failed, "The update's signature did not match Ostrin's key, so it was not used.")},
      {"an older build offered", feedOffering("100", key.signatureText(archive), archive.size()), archive, 200,
       UpdateStatus::of(Kind::upToDate)},
  };
  for (const Case& c : cases) {
    serve(c.feed, c.archive);
    transport->answers[feedAddress].status = c.feedStatus;
    AppUpdater updater(setup());
    const UpdateStatus ended = updater.check();
    EXPECT_EQ(ended.kind, c.ended.kind) << c.name;
    EXPECT_EQ(ended.text, c.ended.text) << c.name;
    EXPECT_FALSE(fs::exists(support.path() + "/Updates/Ready")) << c.name;
    EXPECT_FALSE(fs::exists(support.path() + "/Updates/Incoming")) << c.name;
  }

  AppUpdater::Setup plain = setup();
  plain.source.feed = "http://updates.example/feed.xml";
  EXPECT_EQ(AppUpdater(plain).check().text,
            "The update could not be reached (Only https addresses can be opened, not http.).");
}

TEST_F(AppUpdaterTest, InstallsBesideTheRunningVersionAndSwapsTheLink) {
  AppUpdater updater(setup());
  ASSERT_EQ(updater.check().kind, Kind::ready);
  EXPECT_TRUE(updater.hasReadyUpdate(installation));
  EXPECT_FALSE(updater.hasReadyUpdate(installation + "/elsewhere"));
  ASSERT_TRUE(updater.installReadyUpdate(installation));
  EXPECT_EQ(fs::read_symlink(installation + "/current"), "versions/120");
  EXPECT_TRUE(fs::exists(installation + "/current/bin/ostrin"));
  EXPECT_TRUE(fs::exists(installation + "/versions/110")) << "the earlier version stays";
  EXPECT_FALSE(fs::exists(support.path() + "/Updates/Ready"));
  EXPECT_FALSE(updater.installReadyUpdate(installation)) << "nothing left to install";
  EXPECT_EQ(relaunchAfterUpdate(installation, true),
            (Relaunch{installation + "/current/bin/ostrin", {"-OstrinAfterUpdate", "quiet"}}));
  EXPECT_EQ(relaunchAfterUpdate(installation, false).arguments.back(), "window");
}

TEST_F(AppUpdaterTest, AStagedProgramChangedBeforeQuitIsDiscarded) {
  AppUpdater updater(setup());
  ASSERT_EQ(updater.check().kind, Kind::ready);
  std::ofstream(support.path() + "/Updates/Ready/Ostrin/data.txt", std::ios::app) << "changed";
  EXPECT_FALSE(updater.installReadyUpdate(installation));
  EXPECT_EQ(fs::read_symlink(installation + "/current"), "versions/110");
  EXPECT_FALSE(fs::exists(support.path() + "/Updates/Ready"));
}

TEST_F(AppUpdaterTest, AtStartAStagedUpdateIsShownReadyOnlyWhenItCanBeInstalled) {
  ASSERT_EQ(AppUpdater(setup()).check().kind, Kind::ready);
  EXPECT_EQ(AppUpdater(setup()).status(), UpdateStatus::withText(Kind::ready, "1.2"));

  std::ofstream(support.path() + "/Updates/Ready/Ostrin/data.txt", std::ios::app) << "changed";
  AppUpdater afterTampering(setup());
  EXPECT_EQ(afterTampering.status().kind, Kind::failed);
  EXPECT_FALSE(fs::exists(support.path() + "/Updates/Ready"));
  EXPECT_EQ(afterTampering.check().kind, Kind::ready) << "the next check looks again";

  AppUpdater::Setup newer = setup();
  newer.build = "120";
  EXPECT_EQ(AppUpdater(newer).status().kind, Kind::idle);
  EXPECT_FALSE(fs::exists(support.path() + "/Updates/Ready")) << "a staged build no newer is removed";
}

TEST_F(AppUpdaterTest, OfflineAStagedUpdateIsNeitherExaminedNorRemoved) {
  ASSERT_EQ(AppUpdater(setup()).check().kind, Kind::ready);
  AppUpdater::Setup offline = setup();
  offline.online = false;
  AppUpdater updater(offline);
  EXPECT_EQ(updater.status().kind, Kind::offline);
  EXPECT_TRUE(updater.installReadyUpdate(installation));
}

TEST_F(AppUpdaterTest, TellsASelfUpdatingInstallationFromAnyOther) {
  std::ofstream(installation + "/versions/110/bin/ostrin") << "#!/bin/sh\n";
  EXPECT_EQ(selfUpdatingInstallation(installation + "/current/bin/ostrin"), installation);
  platform::TemporaryFolder system;
  fs::create_directories(system.path() + "/usr/bin");
  std::ofstream(system.path() + "/usr/bin/ostrin") << "#!/bin/sh\n";
  EXPECT_EQ(selfUpdatingInstallation(system.path() + "/usr/bin/ostrin"), std::nullopt);
}

}  // namespace
}  // namespace ostrin::egress
