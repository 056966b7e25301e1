#include "OstrinLive/Assembly/LaunchChecks.hpp"

#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinLive/Assembly/Failure.hpp"
#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ostrin::live {
namespace {

using platform::makeFolderAt;
using platform::makeLinkAt;
using platform::TemporaryFolder;
using platform::writeFileAt;

unsigned modeOf(const std::string& path) {
  struct stat facts {};
  if (::lstat(path.c_str(), &facts) != 0) return 0xFFFF;
  return facts.st_mode & 07777;
}

// A made-up home to guard, and a sandbox beside it.
class LaunchChecksTests : public testing::Test {
 protected:
  LaunchChecksTests() { makeFolderAt(home + "/Documents"); }

  Options onSandbox() const {
    Options options = Options::window(sandbox, std::nullopt, false, false, false, nullptr);
    return options;
  }
  Failure failureOf(const Options& options) const {
    try {
      checkLaunch(options, {home});
    } catch (const Failure& failure) {
      return failure;
    }
    ADD_FAILURE() << "the launch was not refused";
    return Failure::notASandbox("");
  }

  TemporaryFolder temporary;
  std::string root = Sandboxes::realPath(temporary.path());
  std::string home = root + "/home/me";
  std::string sandbox = root + "/sandbox";
};

TEST_F(LaunchChecksTests, RefusesContradictionsBeforeWritingAnything) {
  Options options = onSandbox();
  options.liveCalendar = options.liveMail = options.livePhotos = true;
  EXPECT_EQ(failureOf(options), Failure::notASandbox("A sandbox has its own made-up calendar, so the person's own "
                                                     "calendar cannot be used with one."));
  options.liveCalendar = false;
  EXPECT_EQ(failureOf(options), Failure::notASandbox("A sandbox has its own made-up mailbox and notes, so the "
                                                     "person's own Mail and Notes cannot be used with one."));
  options.liveMail = false;
  EXPECT_EQ(failureOf(options), Failure::notASandbox("A sandbox has its own made-up Photos library, so the person's "
                                                     "own Photos cannot be used with one."));
  options.sandbox = home + "/Documents/s";
  EXPECT_EQ(failureOf(options), Failure::notASandbox(*Sandboxes::problem(home + "/Documents/s", {home})));
  EXPECT_FALSE(std::filesystem::exists(sandbox));
  EXPECT_FALSE(std::filesystem::exists(home + "/Documents/s"));
}

TEST_F(LaunchChecksTests, RefusesASupportFolderInOrAroundTheHome) {
  makeFolderAt(sandbox + "/Documents/inner");
  makeLinkAt(root + "/into-documents", sandbox + "/Documents/inner");
  const std::string reason =
      "Ostrin's own files cannot be kept in the home folder itself, around it, or inside Desktop, Documents or "
      "Downloads.";
  for (const auto& support : {sandbox, root, sandbox + "/Documents", sandbox + "/Downloads/new",
                              sandbox + "/Desktop/x", root + "/into-documents"}) {
    Options options = onSandbox();
    options.support = support;
    EXPECT_EQ(failureOf(options), Failure::cannotPrepare(support, reason)) << support;
  }
  Options beside = onSandbox();
  beside.support = sandbox + "/Desktop2";
  EXPECT_EQ(checkLaunch(beside, {home}).support, sandbox + "/Desktop2");
}

TEST_F(LaunchChecksTests, MakesTheSandboxsFoldersOwnerOnly) {
  writeFileAt(sandbox + "/.ostrin/decision-log", "old");
  makeFolderAt(sandbox + "/.ostrin/decision-log-local");
  ::chmod((sandbox + "/.ostrin").c_str(), 0755);
  const Launch launch = checkLaunch(onSandbox(), {home});

  EXPECT_EQ(launch.base, sandbox);
  EXPECT_EQ(launch.support, sandbox + "/.ostrin");
  EXPECT_EQ(launch.holding, sandbox + "/.ostrin/Holding");
  EXPECT_EQ(modeOf(launch.support), 0700u);
  EXPECT_EQ(modeOf(launch.holding), 0700u);
  for (const auto name : {"Desktop", "Documents", "Downloads"}) {
    EXPECT_TRUE(std::filesystem::is_directory(sandbox + "/" + name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(sandbox + "/.ostrin/decision-log"));
  EXPECT_FALSE(std::filesystem::exists(sandbox + "/.ostrin/decision-log-local"));
  // The ledger is the first file the launch writes.
  EXPECT_EQ(modeOf(launch.ledgerFile), 0600u);
  ASSERT_NE(launch.ledger, nullptr);
  EXPECT_EQ(launch.ledgerReading, launch.ledger);
  EXPECT_TRUE(launch.notes.empty());
  EXPECT_EQ(launch.scope.home, sandbox);
  ASSERT_NE(launch.scope.trash.as<Scope::Trash::StandIn>(), nullptr);
  EXPECT_EQ(launch.scope.trash.as<Scope::Trash::StandIn>()->folder, sandbox + "/.Trash");
}

TEST_F(LaunchChecksTests, RefusesASupportFolderThatIsNotTheOwnersOwnFolder) {
  struct Case {
    std::string name;
    std::function<void(const std::string&)> lay;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"link", [&](const std::string& s) { makeLinkAt(s, root + "/elsewhere"); },
       "it is a link, and Ostrin keeps no files through links"},
      {"file", [](const std::string& s) { writeFileAt(s, "x"); }, "it is a file, not a folder"},
      {"holding link", [&](const std::string& s) { makeLinkAt(s + "/Holding", makeFolderAt(root + "/other")); },
       "it is a link, and Ostrin keeps no files through links"},
  };
  for (const auto& c : cases) {
    const std::string support = root + "/support-" + std::to_string(&c - &cases.front());
    makeFolderAt(root + "/elsewhere");
    c.lay(support);
    Options options = onSandbox();
    options.support = support;
    const auto failure = failureOf(options);
    const auto* prepare = std::get_if<Failure::CannotPrepare>(&failure.value());
    ASSERT_NE(prepare, nullptr) << c.name;
    EXPECT_EQ(prepare->reason, c.reason) << c.name;
  }
}

TEST_F(LaunchChecksTests, RemovesNothingThroughALinkedSupportFolder) {
  const std::string kept = writeFileAt(root + "/elsewhere/decision-log", "someone else's");
  Options options = onSandbox();
  options.support = makeLinkAt(root + "/support", root + "/elsewhere");
  EXPECT_TRUE(std::holds_alternative<Failure::CannotPrepare>(failureOf(options).value()));
  EXPECT_EQ(platform::contentsOf(kept), "someone else's");
}

TEST_F(LaunchChecksTests, NotesDamagedLedgerLines) {
  for (const auto& [lines, note] : std::vector<std::pair<std::string, std::string>>{
           {"not json\n", "The network ledger has 1 damaged line. They were left as they are."},
           {"x\ny\nz\n", "The network ledger has 3 damaged lines. They were left as they are."}}) {
    std::filesystem::remove_all(sandbox);
    writeFileAt(sandbox + "/.ostrin/egress-ledger.jsonl", lines);
    const Launch launch = checkLaunch(onSandbox(), {home});
    EXPECT_EQ(launch.notes, std::vector<std::string>{note});
  }
}

TEST_F(LaunchChecksTests, GoesOfflineWhenTheLedgerCannotBeOpened) {
  makeFolderAt(sandbox + "/.ostrin/egress-ledger.jsonl");
  const Launch launch = checkLaunch(onSandbox(), {home});
  EXPECT_EQ(launch.ledger, nullptr);
  ASSERT_NE(launch.ledgerReading, nullptr);
  EXPECT_TRUE(launch.ledgerReading->entries().empty());
  ASSERT_EQ(launch.notes.size(), 1u);
  EXPECT_TRUE(launch.notes[0].starts_with("The network ledger could not be opened (")) << launch.notes[0];
  EXPECT_TRUE(launch.notes[0].ends_with("), so Ostrin is offline: nothing is sent that cannot be recorded."))
      << launch.notes[0];
}

}  // namespace
}  // namespace ostrin::live
