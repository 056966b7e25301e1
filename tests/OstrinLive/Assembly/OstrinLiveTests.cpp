#include "OstrinLive/Assembly/OstrinLive.hpp"

#include "OstrinEngine/Kernel/Kernel.hpp"
#include "OstrinLive/Assembly/Failure.hpp"
#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinSpec/Network/EgressLedgerReading.hpp"
#include "OstrinSpec/Network/PageReading.hpp"
#include "OstrinSpec/Network/WebConsent.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"
#include "OstrinSpec/Runs/Engine.hpp"
#include "OstrinSpec/Updates/AppUpdating.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

namespace ostrin::live {
namespace {

using platform::makeFolderAt;
using platform::TemporaryFolder;

class StandInSearch final : public WebSearching {
 public:
  std::optional<std::string> unreadyReason(std::stop_token) override { return std::nullopt; }
  std::vector<WebResult> search(const std::string&, std::int64_t, const std::optional<UUID>&,
                                std::stop_token) override {
    throw std::logic_error("nothing is searched while the tools are assembled");
  }
};
class StandInPages final : public PageReading {
 public:
  PageText read(const std::string&, std::int64_t, const std::optional<UUID>&, std::stop_token) override {
    throw std::logic_error("no page is read while the tools are assembled");
  }
};

ToolSpec specOf(std::string name, std::string domain, std::set<Effect> effects) {
  return ToolSpec(std::move(name), std::move(domain), "Does it.", std::nullopt, {}, std::move(effects), RiskTier::read,
                  Provenance::derived, false);
}

TEST(ToolSurvives, KeepsWhatTheOptionsAndTheWebAllow) {
  struct Case {
    std::string what;
    ToolSpec spec;
    bool webReady;
    bool handsOff;
    std::optional<std::set<std::string>> onlyDomains;
    std::set<std::string> withoutTools;
    bool survives;
  };
  const std::vector<Case> cases{
      {"a file tool", specOf("move_files", "files", {Effect::writes}), false, true, std::nullopt, {}, true},
      {"a web tool offline", specOf("web_search", "web", {Effect::network}), false, false, std::nullopt, {}, false},
      {"a web tool online", specOf("web_search", "web", {Effect::network}), true, false, std::nullopt, {}, true},
      {"a Mac tool hands off", specOf("keep_awake", "system", {}), false, true, std::nullopt, {}, false},
      {"a Mac tool hands on", specOf("keep_awake", "system", {}), false, false, std::nullopt, {}, true},
      {"a process tool hands off", specOf("balance_load", "system", {}), false, true, std::nullopt, {}, false},
      {"an app control hands off", specOf("open_app", "apps", {Effect::controls}), false, true, std::nullopt, {}, false},
      {"an app control hands on", specOf("open_app", "apps", {Effect::controls}), false, false, std::nullopt, {}, true},
      {"another domain", specOf("move_files", "files", {}), false, false, std::set<std::string>{"calendar"}, {}, false},
      {"the domain asked", specOf("move_files", "files", {}), false, false, std::set<std::string>{"files"}, {}, true},
      {"a name left out", specOf("move_files", "files", {}), false, false, std::nullopt, {"move_files"}, false},
  };
  for (const auto& c : cases) {
    Options options;
    options.handsOff = c.handsOff;
    options.onlyDomains = c.onlyDomains;
    options.withoutTools = c.withoutTools;
    EXPECT_EQ(toolSurvives(c.spec, SurvivalContext{c.webReady, &options, false, false}), c.survives) << c.what;
  }
}

// A sandbox beside a made-up home to guard.
class OstrinLiveTests : public testing::Test {
 protected:
  OstrinLive make(const Options& options) const {
    return OstrinLive::make(options, std::make_shared<AbsentModelClient>(AgentAvailability::unavailable), nullptr,
                            {home});
  }
  Options onSandbox() const { return Options::window(sandbox, std::nullopt, true, true, false, nullptr); }

  TemporaryFolder temporary;
  std::string root = Sandboxes::realPath(temporary.path());
  std::string home = makeFolderAt(root + "/home/me");
  std::string sandbox = root + "/sandbox";
};

TEST_F(OstrinLiveTests, AssemblesASandboxOfflineWithItsFileToolsAndSaysWhatIsAbsent) {
  const OstrinLive live = make(onSandbox());
  ASSERT_NE(live.engine, nullptr);
  EXPECT_EQ(live.support, sandbox + "/.ostrin");
  EXPECT_EQ(live.ledgerFile, sandbox + "/.ostrin/egress-ledger.jsonl");
  EXPECT_FALSE(live.isOnline);
  EXPECT_FALSE(live.searchesTheOpenWeb);
  EXPECT_TRUE(live.notes.empty());
  EXPECT_EQ(live.model.name, "none");
  // A sandbox reads none of this computer: no readings and no apps.
  EXPECT_EQ(live.vitals, nullptr);
  EXPECT_TRUE(live.compilers.empty());
  for (const auto& name : {"find_files", "list_folder", "read_file", "move_files", "trash_items"}) {
    EXPECT_EQ(live.toolDomains.count(name), 1u) << name;
  }
  for (const auto& [name, domain] : live.toolDomains) EXPECT_NE(domain, "apps") << name;
  EXPECT_EQ(live.toolDomains.size(), live.tools.size());

  ASSERT_EQ(live.stages.size(), 26u);
  std::map<int, bool> real;
  for (std::size_t i = 0; i < live.stages.size(); ++i) {
    EXPECT_EQ(live.stages[i].number, static_cast<int>(i) + 1);
    real[live.stages[i].number] = live.stages[i].real;
  }
  for (const int number : {1, 2, 3, 4, 6, 8, 9, 10, 17, 18, 19, 22, 25, 26}) EXPECT_TRUE(real[number]) << number;
  for (const int number : {7, 11, 12, 13, 14, 15, 16, 20, 21, 23, 24}) EXPECT_FALSE(real[number]) << number;
}

TEST_F(OstrinLiveTests, NamesTheDecisionModelOrNone) {
  Options options = onSandbox();
  EXPECT_EQ(make(options).decisionModel, "Apple on-device model");
  options.decisions = Decisions::none;
  EXPECT_EQ(make(options).decisionModel, "none");
}

TEST_F(OstrinLiveTests, UsesStandInSourcesOnlyOverAnOpenedLedger) {
  Options options = onSandbox();
  options.standIns = StandInSources{nullptr, std::make_shared<StandInPages>(), std::make_shared<StandInSearch>(),
                                    nullptr};
  const OstrinLive online = make(options);
  EXPECT_TRUE(online.isOnline);
  EXPECT_FALSE(online.searchesTheOpenWeb);  // no relay address

  std::filesystem::remove(online.ledgerFile);
  makeFolderAt(online.ledgerFile);
  const OstrinLive offline = make(options);
  EXPECT_FALSE(offline.isOnline);
  ASSERT_EQ(offline.notes.size(), 1u);
  EXPECT_TRUE(offline.notes[0].ends_with("), so Ostrin is offline: nothing is sent that cannot be recorded."));
  EXPECT_TRUE(offline.ledger->entries().empty());
}

TEST_F(OstrinLiveTests, KeepsTheConsentInTheSupportFolderUnlessOneIsGiven) {
  const OstrinLive live = make(onSandbox());
  live.webConsent->setAccess(WebAccess::off);
  EXPECT_EQ(platform::contentsOf(sandbox + "/.ostrin/web-access"), "off\n");
  struct stat facts {};
  ASSERT_EQ(::stat((sandbox + "/.ostrin/web-access").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 07777, 0600u);
}

TEST_F(OstrinLiveTests, HandsTheEngineItsPartsAsTheOptionsSay) {
  Options options = onSandbox();
  options.withoutTools = {"read_file"};
  options.limits.steps = 3;
  const OstrinLive reading = make(options);
  const auto* kernel = dynamic_cast<const engine::Kernel*>(reading.engine.get());
  ASSERT_NE(kernel, nullptr);
  const auto& parts = kernel->parts();
  EXPECT_NE(parts.files, nullptr);
  EXPECT_NE(parts.decisions, nullptr);
  EXPECT_EQ(parts.consent, reading.webConsent);
  EXPECT_EQ(parts.ledger, reading.ledger);
  EXPECT_EQ(parts.limits.steps, 3);
  EXPECT_EQ(parts.scope, reading.scope);
  EXPECT_EQ(parts.tool("read_file"), nullptr);
  EXPECT_NE(parts.tool("find_files"), nullptr);
  EXPECT_EQ(parts.tools.size(), reading.tools.size());

  options.readsFileRequests = false;
  options.decisions = Decisions::none;
  const OstrinLive notReading = make(options);
  const auto& without = dynamic_cast<const engine::Kernel&>(*notReading.engine).parts();
  EXPECT_EQ(without.files, nullptr);
  EXPECT_EQ(without.decisions, nullptr);
}

TEST_F(OstrinLiveTests, GivesASandboxNoUpdateSource) {
  Options options = onSandbox();
  options.offline = false;
  options.updates = UpdateSource{"https://updates.example/feed.xml", std::string(44, 'A'), "org.example.Ostrin"};
  const OstrinLive live = make(options);
  ASSERT_NE(live.updater, nullptr);
  EXPECT_EQ(live.updater->status().kind, UpdateStatus::Kind::notSetUp);
  EXPECT_EQ(live.stages.back().detail, "updates: not set up");
}

TEST_F(OstrinLiveTests, RefusesALaunchOnAHome) {
  Options options = onSandbox();
  options.sandbox = home;
  EXPECT_THROW(make(options), Failure);
}

}  // namespace
}  // namespace ostrin::live
