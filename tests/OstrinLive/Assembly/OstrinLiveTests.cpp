#include "OstrinLive/Assembly/OstrinLive.hpp"

#include "OstrinEgress/Broker/CurlTransport.hpp"
#include "OstrinEgress/Pictures/PictureShrinking.hpp"
#include "OstrinEngine/Kernel/Kernel.hpp"
#include "OstrinLive/Assembly/Failure.hpp"
#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"
#include "OstrinLiteLive/StandIns/StandInApps.hpp"
#include "OstrinLiteLive/StandIns/StandInProcesses.hpp"
#include "OstrinLiteLive/StandIns/StandInVitals.hpp"
#include "OstrinSpec/Files/StorageProviding.hpp"
#include "OstrinTools/MacControl/StandInMac.hpp"
#include "OstrinVitals/Sampling/VitalsSampler.hpp"
#include "OstrinSpec/Health/HealthRecordKeeping.hpp"
#include "OstrinSpec/Health/VitalsProviding.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinSpec/Network/EgressLedgerReading.hpp"
#include "OstrinSpec/Network/PageReading.hpp"
#include "OstrinSpec/Network/PlaceFinding.hpp"
#include "OstrinSpec/Network/WeatherLooking.hpp"
#include "OstrinSpec/Network/WebConsent.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"
#include "OstrinSpec/Network/FactLooking.hpp"
#include "OstrinSpec/Runs/Engine.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Updates/AppUpdating.hpp"

#include "../OstrinEgress/TestTLSServer.hpp"
#include "../Platform/TemporaryFolder.hpp"

#include "OstrinSpec/Health/HealthRecordKeeping.hpp"
#include "OstrinSpec/Health/VitalsProviding.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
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
      {"a made-up app control hands off", specOf("open_app", "apps", {Effect::controls}), false, true, std::nullopt, {},
       true},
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
    const bool madeUp = c.what.starts_with("a made-up");
    EXPECT_EQ(toolSurvives(c.spec, SurvivalContext{c.webReady, &options, false, false, madeUp}), c.survives) << c.what;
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
  // A sandbox reads none of this computer: its readings, processes and apps
  // are made up; requests about apps and the Mac are read by code and carried
  // out on the made-up ones.
  EXPECT_NE(std::dynamic_pointer_cast<StandInVitals>(live.vitals), nullptr);
  EXPECT_NE(live.health, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<StandInProcesses>(live.processes), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<tools::StandInMac>(live.awake), nullptr);
  // No made-up activity page: the processes it lists would be this computer's.
  EXPECT_EQ(live.activity, nullptr);
  // Load requests and requests about the Mac are both of the system domain.
  EXPECT_EQ(live.compilers, (std::vector<std::string>{"apps", "system", "system"}));
  for (const auto& name : {"find_files", "list_folder", "read_file", "move_files", "trash_items", "open_app",
                           "balance_load", "quit_idle_apps"}) {
    EXPECT_EQ(live.toolDomains.count(name), 1u) << name;
  }
  EXPECT_EQ(live.toolDomains.size(), live.tools.size());

  ASSERT_EQ(live.stages.size(), 26u);
  std::map<int, bool> real;
  for (std::size_t i = 0; i < live.stages.size(); ++i) {
    EXPECT_EQ(live.stages[i].number, static_cast<int>(i) + 1);
    real[live.stages[i].number] = live.stages[i].real;
  }
  for (const int number : {1, 2, 3, 4, 6, 8, 9, 10, 11, 17, 18, 19, 20, 21, 22, 25, 26}) {
    EXPECT_TRUE(real[number]) << number;
  }
  for (const int number : {7, 12, 13, 14, 15, 16, 23, 24}) EXPECT_FALSE(real[number]) << number;
}

TEST_F(OstrinLiveTests, RefusesSampleReadingsAndAMailAppWithoutASandbox) {
  struct WithoutSandboxCase {
    bool sample;
    bool mail;
    std::string sentence;
  };
  const std::string sampleSentence =
      "Sample readings stand in for this Mac's only on a sandbox, whose processes are made up.";
  const std::vector<WithoutSandboxCase> cases{
      {true, false, sampleSentence},
      {false, true,
       "A stand-in for the app that opens mail is only for a sandbox: your own mail opens where you set it to."},
      {true, true, sampleSentence},
  };
  for (const auto& c : cases) {
    Options options;
    options.support = root + "/support";
    if (c.sample) options.sampleVitals = SampleVitalsMaker{};
    if (c.mail) options.mailApp = MailAppStandIn{"Mail"};
    try {
      make(options);
      ADD_FAILURE() << c.sentence;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure, Failure::notASandbox(c.sentence));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(root + "/support"));
  // On a sandbox both are taken.
  Options options = onSandbox();
  options.mailApp = MailAppStandIn{"Mail"};
  EXPECT_NO_THROW(make(options));
}

TEST_F(OstrinLiveTests, ASandboxRunsOnMadeUpProcessesWhoseReadingsFollowEveryQuit) {
  Options options = onSandbox();
  options.loadScene = LoadScene::calm;
  const OstrinLive calm = make(options);
  EXPECT_EQ(std::dynamic_pointer_cast<StandInProcesses>(calm.processes)->record().scene, LoadScene::calm);
  EXPECT_TRUE(std::filesystem::exists(sandbox + "/.ostrin/stand-in-processes.json"));
  EXPECT_TRUE(std::filesystem::exists(sandbox + "/.ostrin/stand-in-mac.json"));

  const OstrinLive busy = make(onSandbox());
  auto processes = std::dynamic_pointer_cast<StandInProcesses>(busy.processes);
  ASSERT_NE(processes, nullptr);
  EXPECT_EQ(busy.vitals->snapshot().memory.pressure, VitalsSnapshot::Pressure::warning);
  processes->quitApp(processes->record().apps[1], {});
  EXPECT_EQ(busy.vitals->snapshot().memory.pressure, VitalsSnapshot::Pressure::normal);
  // The made-up Mac's hold is who keeps it awake.
  EXPECT_TRUE(busy.vitals->snapshot().awake->holders.empty());
  std::dynamic_pointer_cast<tools::StandInMac>(busy.awake)->holdAwake(tools::AwakeRequest{});
  EXPECT_EQ(busy.vitals->snapshot().awake->holders.size(), 1u);
  EXPECT_NE(busy.vitals->healthRecord(), nullptr);
  EXPECT_FALSE(busy.health->isRecording());
}

TEST_F(OstrinLiveTests, UsesTheStandInsTheOptionsGiveAsTheyAre) {
  Options options = onSandbox();
  options.standInMac = std::make_shared<tools::StandInMac>(sandbox, std::nullopt, false);
  options.standInProcesses = std::make_shared<StandInProcesses>(LoadScene::calm, std::nullopt, std::set<std::string>{});
  options.standInApps = std::make_shared<StandInApps>(std::nullopt);
  const OstrinLive live = make(options);
  EXPECT_EQ(live.awake, options.standInMac);
  EXPECT_EQ(live.processes, options.standInProcesses);
  EXPECT_FALSE(std::filesystem::exists(sandbox + "/.ostrin/stand-in-mac.json"));
  EXPECT_FALSE(std::filesystem::exists(sandbox + "/.ostrin/stand-in-processes.json"));
  // Hands off, the app tools stay for the made-up apps.
  EXPECT_EQ(live.toolDomains.count("open_app"), 1u);
  EXPECT_EQ(live.compilers, (std::vector<std::string>{"apps", "system", "system"}));
}

TEST_F(OstrinLiveTests, WithMadeUpAppsAndNoSandboxTheMacAndProcessesAreMadeUpButTheReadingsReal) {
  Options options;
  options.support = root + "/support";
  options.handsOff = true;
  options.standInApps = std::make_shared<StandInApps>(std::nullopt);
  const OstrinLive live = make(options);
  EXPECT_NE(std::dynamic_pointer_cast<tools::StandInMac>(live.awake), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<StandInProcesses>(live.processes), nullptr);
  EXPECT_TRUE(std::filesystem::exists(root + "/support/stand-in-mac.json"));
  EXPECT_TRUE(std::filesystem::exists(root + "/support/stand-in-processes.json"));
  EXPECT_NE(std::dynamic_pointer_cast<vitals::VitalsSampler>(live.vitals), nullptr);
  for (const auto& name : {"keep_awake", "balance_load", "open_app"}) EXPECT_EQ(live.toolDomains.count(name), 1u) << name;
}

TEST_F(OstrinLiveTests, SeedsSampleReadingsBeforeTheRecordOpensAndReadsThem) {
  Options options = onSandbox();
  std::vector<std::string> seeded;
  std::shared_ptr<VitalsProviding> made;
  options.sampleVitals = SampleVitalsMaker{
      [&](const std::string& folder) { seeded.push_back(folder); },
      [&](std::shared_ptr<StandInProcesses> processes, std::shared_ptr<HealthRecordReading> record) {
        made = std::make_shared<StandInVitals>(std::move(processes), std::move(record), nullptr);
        return made;
      }};
  const OstrinLive live = make(options);
  EXPECT_EQ(seeded, std::vector<std::string>{sandbox + "/.ostrin/Health"});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(live.vitals, made);
  EXPECT_NE(made->healthRecord(), nullptr);

}

TEST_F(OstrinLiveTests, GivesTheVolumesFiguresAsAPartialStorageOverview) {
  const OstrinLive live = make(onSandbox());
  ASSERT_NE(live.storage, nullptr);
  EXPECT_FALSE(live.storage->cleaningEnabled());
  const StorageOverview overview = live.storage->overview({});
  EXPECT_TRUE(overview.isPartial);
  EXPECT_GT(overview.volumeTotal, 0u);
  EXPECT_TRUE(std::filesystem::exists(sandbox + "/.ostrin/Library/storage.json"));
}

TEST_F(OstrinLiveTests, RealReadingsOnASandboxComeWithTheirHealthRecordNotYetRecording) {
  Options options = onSandbox();
  options.realHealthOnSandbox = true;
  const OstrinLive live = make(options);
  ASSERT_NE(live.vitals, nullptr);
  ASSERT_NE(live.health, nullptr);
  EXPECT_NE(live.activity, nullptr);
  EXPECT_NE(live.vitals->healthRecord(), nullptr);
  EXPECT_FALSE(live.health->isRecording());
  EXPECT_EQ(live.health->recordBytes(), 0u);
  EXPECT_FALSE(std::filesystem::exists(sandbox + "/.ostrin/Health/record.sqlite"));
}

TEST_F(OstrinLiveTests, SeedsAMadeUpHealthWeekOnlyAwayFromTheHomesAndTheirRecord) {
  const Date now = std::chrono::system_clock::now();
  const std::string refusal =
      " is not a folder for a made-up record: Ostrin keeps the person's own record in their Library. Use a folder of its "
      "own.";
  for (const auto& folder : {home, root, home + "/.local/share/Ostrin", home + "/.local/share"}) {
    try {
      OstrinLive::seedHealthRecord(folder, {home}, now);
      ADD_FAILURE() << folder;
    } catch (const ToolFailure& failure) {
      EXPECT_EQ(failure.kind, ToolFailure::Kind::refused) << folder;
      EXPECT_EQ(failure.message, folder + refusal);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(home + "/.local/share/Ostrin/Health"));
  const std::string sentence = OstrinLive::seedHealthRecord(sandbox + "/.ostrin/", {home}, now);
  EXPECT_TRUE(sentence.starts_with("seeded " + sandbox + "/.ostrin/Health: a made-up week of the Mac's record, "))
      << sentence;
  EXPECT_TRUE(sentence.ends_with(" minutes while Ostrin was open (8:00 to 20:00 each day): Xcode busy from 15:30 to "
                                 "15:45 yesterday, memory under pressure from 14:00 to 16:00 each day"))
      << sentence;
  EXPECT_TRUE(std::filesystem::exists(sandbox + "/.ostrin/Health/record.sqlite"));
  EXPECT_THROW(OstrinLive::seedHealthRecord(sandbox + "/.ostrin", {home}, now), ToolFailure);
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

// Runs a request on the live system to its end and gives its events.
std::vector<EngineEvent> macRunEvents(const OstrinLive& live, const std::string& request, UUID* id = nullptr) {
  ostrin::Run run = live.engine->start(request);
  if (id) *id = run.id;
  std::vector<EngineEvent> events;
  while (auto event = run.events.next()) events.push_back(std::move(*event));
  return events;
}

const Receipt& macRunReceipt(const std::vector<EngineEvent>& events) {
  return events.back().kind.as<EngineEvent::Kind::RunFinished>()->receipt;
}

TEST_F(OstrinLiveTests, TurnsOnDarkModeOnTheStandInMacByCodeAndPutsItBack) {
  const OstrinLive live = make(onSandbox());
  UUID id;
  const auto events = macRunEvents(live, "turn on dark mode", &id);
  std::vector<PlanStep> planned;
  for (const auto& event : events) {
    if (const auto* plan = event.kind.as<EngineEvent::Kind::PlanProposed>()) planned = plan->steps;
  }
  ASSERT_EQ(planned.size(), 1u);
  EXPECT_EQ(planned[0].tool, "change_setting");
  EXPECT_EQ(planned[0].sentence, "Switch to Dark Mode");
  const Receipt& receipt = macRunReceipt(events);
  EXPECT_EQ(receipt.outcome, Outcome::completed);
  EXPECT_EQ(receipt.modelCalls, 0);
  EXPECT_TRUE(receipt.undoable);
  EXPECT_EQ(macRunReceipt(macRunEvents(live, "is dark mode on")).answer, "Yes. Your Mac is in Dark Mode.");
  EXPECT_FALSE(live.engine->undo(id).empty());
  EXPECT_EQ(macRunReceipt(macRunEvents(live, "is dark mode on")).answer, "No. Your Mac is in Light Mode.");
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

// Consent kept in memory, as the application's settings keep it.
class HeldConsent final : public WebConsent {
 public:
  explicit HeldConsent(WebAccess access) : access_(access) {}
  WebAccess access() override { return access_; }
  void setAccess(WebAccess access) override { access_ = access; }

 private:
  WebAccess access_;
};

const engine::Parts& partsOf(const OstrinLive& live) {
  return dynamic_cast<const engine::Kernel&>(*live.engine).parts();
}

std::shared_ptr<Tool> keptTool(const OstrinLive& live, const std::string& name) {
  for (const auto& tool : live.tools) {
    if (tool->spec().name == name) return tool;
  }
  return nullptr;
}

TEST_F(OstrinLiveTests, GoesOnlineWithTheSiteAndALedgerWhateverTheConsentSays) {
  const EncyclopediaSites encyclopedia{"https://encyclopedia.example/w/api.php", "https://data.example/w/api.php",
                                       "https://data.example/wiki/", {"media.example"}};
  struct WebCase {
    const char* what;
    bool offline;
    WebAccess access;
    std::optional<std::string> site;
    std::optional<std::string> relay;
    bool withEncyclopedia;
    const char* detail;
    bool facts;
    bool openWeb;
  };
  const WebCase cases[] = {
      {"offline", true, WebAccess::allowed, "https://ostrin.example/", "https://relay.example/s", true, "offline",
       false, false},
      {"not yet allowed: each run asks", false, WebAccess::ask, "https://ostrin.example/", std::nullopt, true,
       "search (not set up: no relay address), pages, encyclopedia; maps and weather are not part of this copy of "
       "Ostrin",
       true, false},
      {"switched off: each run asks", false, WebAccess::off, "https://ostrin.example/", std::nullopt, true,
       "search (not set up: no relay address), pages, encyclopedia; maps and weather are not part of this copy of "
       "Ostrin",
       true, false},
      {"no site", false, WebAccess::allowed, std::nullopt, "https://relay.example/s", true,
       "no product site address is set, so no request could say what sends it", false, false},
      {"a site that would end its header early", false, WebAccess::allowed, "https://ostrin.example/\r\nX-Sent: 1/",
       std::nullopt, true, "the product site address is not an https address ending in \"/\"", false, false},
      {"a site that is not https", false, WebAccess::allowed, "http://ostrin.example/", std::nullopt, true,
       "the product site address is not an https address ending in \"/\"", false, false},
      {"no relay or encyclopedia", false, WebAccess::allowed, "https://ostrin.example/", std::nullopt, false,
       "search (not set up: no relay address), pages; no encyclopedia: its addresses are not set; maps and weather "
       "are not part of this copy of Ostrin",
       false, false},
      {"everything", false, WebAccess::allowed, "https://ostrin.example/", "https://relay.example/s", true,
       "search through the relay, pages, encyclopedia; maps and weather are not part of this copy of Ostrin", true,
       true},
  };
  for (const WebCase& c : cases) {
    Options options = onSandbox();
    options.offline = c.offline;
    options.webConsent = std::make_shared<HeldConsent>(c.access);
    options.site = c.site;
    options.searchRelay = c.relay;
    options.encyclopedia = c.withEncyclopedia ? std::optional(encyclopedia) : std::nullopt;
    const OstrinLive live = make(options);
    const OstrinLive::Stage& web = live.stages[6];
    EXPECT_EQ(web.detail, c.detail) << c.what;
    const bool online = std::string_view(c.detail).starts_with("search");
    EXPECT_EQ(web.real, online) << c.what;
    EXPECT_EQ(live.isOnline, online) << c.what;
    EXPECT_EQ(live.searchesTheOpenWeb, online && c.openWeb) << c.what;
    EXPECT_EQ(partsOf(live).facts != nullptr, c.facts) << c.what;
    EXPECT_EQ(keptTool(live, "web_search") != nullptr, online) << c.what;
    EXPECT_EQ(live.webSources, c.relay ? (std::vector{WebSource::places, WebSource::facts, WebSource::openWeb})
                                       : (std::vector{WebSource::places, WebSource::facts}))
        << c.what;
    EXPECT_FALSE(std::filesystem::exists(live.support + "/install-code")) << "assembling sends nothing";
  }
}

TEST_F(OstrinLiveTests, OnlineTheMapAndWeatherToolsSayTheyAreNotSetUpAndWriteNoLedgerLine) {
  Options options = onSandbox();
  options.offline = false;
  options.webConsent = std::make_shared<HeldConsent>(WebAccess::allowed);
  options.site = "https://ostrin.example/";
  const OstrinLive live = make(options);
  const engine::Parts& parts = partsOf(live);
  ASSERT_NE(parts.weather, nullptr);
  ASSERT_NE(parts.places, nullptr);
  EXPECT_EQ(parts.weather->unreadyReason({}), "Weather is not part of this copy of Ostrin. Nothing was sent.");
  try {
    parts.places->placesFound("cafes near Soho", 6, std::nullopt, {});
    ADD_FAILURE() << "the map was asked";
  } catch (const ToolFailure& failure) {
    EXPECT_EQ(failure, ToolFailure(ToolFailure::Kind::unavailable,
                                   "Maps are not part of this copy of Ostrin. Nothing was sent."));
  }
  const auto weather = keptTool(live, "get_weather");
  ASSERT_NE(weather, nullptr);
  ToolContext context(UUID::random(), parts.scope, parts.web, parts.pages, nullptr, parts.weather, parts.places);
  try {
    weather->plan(ToolCall{"get_weather", {{"place", "Lisbon"}}}, context, {});
    ADD_FAILURE() << "the weather was planned";
  } catch (const ToolFailure& failure) {
    EXPECT_EQ(failure.message, "Weather is not part of this copy of Ostrin. Nothing was sent.");
  }
  EXPECT_NE(keptTool(live, "find_places"), nullptr);
  EXPECT_TRUE(live.ledger->entries().empty());
}

TEST_F(OstrinLiveTests, TheApplicationsSandboxStaysOfflineWhateverItIsGiven) {
  Options options = onSandbox();  // the internet switch on
  options.webConsent = std::make_shared<HeldConsent>(WebAccess::allowed);
  options.site = "https://ostrin.example/";
  options.searchRelay = "https://relay.example/s";
  const OstrinLive live = make(options);
  EXPECT_FALSE(live.isOnline);
  EXPECT_EQ(live.stages[6].detail, "offline");
}

constexpr const char* liveSiteName = "web.ostrin-test.example";

std::string liveFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string liveReply(int status, const std::string& type, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A sandbox online over a loopback site that answers as the relay, a page
// and the encyclopedia; the transport reaches that site and nothing else.
class OstrinLiveOnlineTests : public OstrinLiveTests {
 protected:
  OstrinLive makeOnline() {
    Options options = onSandbox();
    options.offline = false;
    options.webConsent = std::make_shared<HeldConsent>(WebAccess::allowed);
    options.site = "https://ostrin.example/";
    options.searchRelay = address("/search");
    options.encyclopedia = EncyclopediaSites{address("/w/api.php"), address("/w/api.php"),
                                             "https://data.example/wiki/", {liveSiteName}};
    egress::CurlTransport::Options reach;
    reach.trustedAuthorities = authority.authority();
    reach.mayConnect = [](std::string_view to) { return to == "127.0.0.1"; };
    reach.pinnedNames = {std::string(liveSiteName) + ":" + std::to_string(server.port()) + ":127.0.0.1"};
    return OstrinLive::make(options, std::make_shared<AbsentModelClient>(AgentAvailability::unavailable), nullptr,
                            {home}, {}, std::make_shared<egress::CurlTransport>(std::move(reach)));
  }
  std::string address(const std::string& path) const {
    return "https://" + std::string(liveSiteName) + ":" + std::to_string(server.port()) + path;
  }

  egress::TestAuthority authority{liveSiteName};
  // A wide opaque picture, larger than a fact's picture may be.
  std::vector<std::uint8_t> picture = *egress::encodePicture(
      egress::Pixels{1000, 500, std::vector<std::uint8_t>(1000 * 500 * 4, 255)}, egress::PictureType::png);
  egress::TestTLSServer server{authority, [this](const egress::TestTLSServer::Request& request) {
    if (request.path == "/search" && request.body.find("\"q\":\"busy\"") != std::string::npos) {
      return liveReply(503, "application/json", "{}");
    }
    if (request.path == "/search") {
      return liveReply(200, "application/json",
                       R"({"results":[{"title":"Tea","url":"https://tea.example/","description":"Leaves"}]})");
    }
    if (request.path.starts_with("/w/api.php")) {
      return liveReply(200, "application/json",
                       R"({"query":{"pages":[{"index":1,"ns":0,"title":"Tea","extract":"Tea is a drink.",)"
                       R"("description":"drink","fullurl":"https://encyclopedia.example/wiki/Tea",)"
                       R"("thumbnail":{"source":")" + address("/tea.png") + R"("}}]}})");
    }
    if (request.path == "/tea.png") return liveReply(200, "image/png", std::string(picture.begin(), picture.end()));
    return liveReply(200, "text/html; charset=utf-8",
                     "<html><head><title>Brewing</title></head><body><p>Steep the leaves for three "
                     "minutes, then pour.</p></body></html>");
  }};
};

TEST_F(OstrinLiveOnlineTests, AWorldQuestionIsAnsweredByCodeFromTheEncyclopediaThroughTheLedgeredDoor) {
  const OstrinLive live = makeOnline();
  ostrin::Run run = live.engine->start("What is tea?");
  std::vector<EngineEvent> events;
  while (auto event = run.events.next()) events.push_back(std::move(*event));
  ASSERT_FALSE(events.empty());
  const auto* finished = events.back().kind.as<EngineEvent::Kind::RunFinished>();
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(finished->receipt.outcome, Outcome::answered);
  EXPECT_EQ(finished->receipt.answer, "Tea is a drink.");
  bool card = false;
  for (const EngineEvent& event : events) {
    if (const auto* rich = event.kind.as<EngineEvent::Kind::RichResult>()) {
      card = card || (rich->result.as<RichResult::Fact>() && rich->result.as<RichResult::Fact>()->payload.title == "Tea");
    }
  }
  EXPECT_TRUE(card);
  const auto entries = live.ledger->entries();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const LedgerEntry& entry) {
    return entry.purpose == LedgerEntry::Purpose::facts && entry.run == run.id && !entry.failure;
  }));
}

TEST_F(OstrinLiveOnlineTests, TheWebToolsReachTheirSitesThroughTheLedgeredDoor) {
  const OstrinLive live = makeOnline();
  const engine::Parts& parts = partsOf(live);
  const ToolContext context(UUID::random(), live.scope, parts.web, parts.pages, nullptr, nullptr, nullptr,
                            parts.facts);

  const ToolResult found = keptTool(live, "web_search")->run(ToolCall{"web_search", {{"query", "tea"}}}, context, {});
  EXPECT_EQ(found.digest, "The web search for \"tea\" returned 1 result.");
  const ToolResult read =
      keptTool(live, "read_page")->run(ToolCall{"read_page", {{"url", address("/brewing")}}}, context, {});
  EXPECT_NE(read.detail.value_or("").find("Steep the leaves"), std::string::npos) << read.digest;
  const ToolResult facts = keptTool(live, "look_up")->run(ToolCall{"look_up", {{"topic", "tea"}}}, context, {});
  EXPECT_NE(facts.detail.value_or("").find("Tea is a drink."), std::string::npos) << facts.digest;
  // The first fact's picture is fetched through the same door and made small.
  const auto looked = parts.facts->lookUp("tea", 1, std::nullopt, {});
  ASSERT_FALSE(looked.empty());
  ASSERT_TRUE(looked.front().image);
  EXPECT_EQ(std::pair(looked.front().image->width, looked.front().image->height),
            (std::pair<std::int64_t, std::int64_t>(720, 360)));

  // A relay error reaches the tool as the failure it stands for.
  try {
    keptTool(live, "web_search")->run(ToolCall{"web_search", {{"query", "busy"}}}, context, {});
    ADD_FAILURE() << "a refused search was reported as done";
  } catch (const ToolFailure& failure) {
    EXPECT_EQ(failure.kind, ToolFailure::Kind::transient) << failure.message;
    EXPECT_EQ(failure.message, "The site answered with status 503.");
  }

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 7u);
  EXPECT_EQ(requests[0].headers.at("user-agent"), "Ostrin/0.1 (https://ostrin.example/; Mac app)");
  EXPECT_TRUE(requests[1].headers.at("user-agent").starts_with("Mozilla/5.0")) << "pages are read as a browser";
  // Every request is in the sandbox's ledger, its result under its id.
  const auto entries = live.ledger->entries();
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0].purpose, LedgerEntry::Purpose::search);
  EXPECT_EQ(entries[0].query, std::optional<std::string>("tea"));
  EXPECT_EQ(entries[0].status, std::optional<std::int64_t>(200));
  EXPECT_EQ(entries[1].purpose, LedgerEntry::Purpose::page);
  EXPECT_EQ(entries[2].purpose, LedgerEntry::Purpose::facts);
  EXPECT_EQ(entries[3].purpose, LedgerEntry::Purpose::picture);
  EXPECT_EQ(entries[6].status, std::optional<std::int64_t>(503));
  EXPECT_NE(liveFileText(live.ledgerFile).find("\"host\":\"" + std::string(liveSiteName) + "\""), std::string::npos);
}

TEST_F(OstrinLiveOnlineTests, TheDoorStillRefusesWhatItRefuses) {
  const OstrinLive live = makeOnline();
  const engine::Parts& parts = partsOf(live);
  try {
    parts.pages->read("https://127.0.0.1:" + std::to_string(server.port()) + "/", 1000, std::nullopt, {});
    ADD_FAILURE() << "a private address was read";
  } catch (const ToolFailure& failure) {
    EXPECT_EQ(failure.kind, ToolFailure::Kind::refused) << failure.message;
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(live.ledger->entries().empty());
}

}  // namespace
}  // namespace ostrin::live
