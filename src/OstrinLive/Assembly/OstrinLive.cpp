#include "OstrinLive/Assembly/OstrinLive.hpp"

#include "OstrinApple/DecisionModel/AppleDecisionModel.hpp"
#include "OstrinApple/LanguageModel/AppleModel.hpp"
#include "OstrinApple/LanguageModel/ModelSetting.hpp"
#include "OstrinEgress/Addresses/WebURL.hpp"
#include "OstrinEgress/Broker/CurlTransport.hpp"
#include "OstrinEgress/Broker/EgressBroker.hpp"
#include "OstrinEgress/Facts/WikipediaLookup.hpp"
#include "OstrinEgress/Guard/QueryGuard.hpp"
#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinEgress/Pages/PageReader.hpp"
#include "OstrinEgress/Pictures/PictureShrinking.hpp"
#include "OstrinEgress/Search/BraveRelay.hpp"
#include "OstrinEgress/Search/InstallCode.hpp"
#include "OstrinEgress/Search/WebSearch.hpp"
#include "OstrinEgress/Services/FailureTranslating.hpp"
#include "OstrinEgress/Updates/AppUpdater.hpp"
#include "OstrinEngine/AppRequests/AppRequests.hpp"
#include "OstrinEngine/Kernel/Kernel.hpp"
#include "OstrinLive/Assembly/LaunchChecks.hpp"
#include "OstrinLive/Assembly/LiveMaking.hpp"
#include "OstrinLive/Web/WebConsentFile.hpp"
#include "OstrinLiteLive/StandIns/StandInApps.hpp"
#include "OstrinLiteLive/StandIns/StandInProcesses.hpp"
#include "OstrinLiteLive/StandIns/StandInVitals.hpp"
#include "OstrinLiteLive/Storage/StorageOverviewReader.hpp"
#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Decisions/ConfidenceGate.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinSpec/Network/FactLooking.hpp"
#include "OstrinSpec/Network/PageReading.hpp"
#include "OstrinSpec/Network/PlaceFinding.hpp"
#include "OstrinSpec/Network/WeatherLooking.hpp"
#include "OstrinSpec/Network/WebConsent.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Tools/UndoRegistry.hpp"
#include "OstrinTools/Apps/QuitAppTools.hpp"
#include "OstrinTools/Catalog/ToolCatalog.hpp"
#include "OstrinTools/Changes/FileUndo.hpp"
#include "OstrinTools/Finding/FileSelector.hpp"
#include "OstrinTools/Load/BalanceLoadTool.hpp"
#include "OstrinTools/MacControl/StandInMac.hpp"
#include "OstrinTools/MacControl/SystemMac.hpp"
#include "OstrinTools/MacControl/SystemUndo.hpp"
#include "OstrinTools/Load/LoadRequests.hpp"
#include "OstrinTools/MacWords/SettingsRequests.hpp"
#include "OstrinTools/Workspace/SystemWorkspace.hpp"
#include "OstrinVitals/Activity/ActivityReader.hpp"
#include "OstrinVitals/Checkup/CheckupReader.hpp"
#include "OstrinVitals/Processes/LiveProcesses.hpp"
#include "OstrinVitals/Record/FixtureHealth.hpp"
#include "OstrinVitals/Record/HealthHistory.hpp"
#include "OstrinVitals/Record/HealthRecord.hpp"
#include "OstrinVitals/Record/HealthRecorder.hpp"
#include "OstrinVitals/Sampling/VitalsSampler.hpp"
#include "Platform/Language/LocaleSetting.hpp"
#include "Platform/Language/TimeZoneSetting.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>

namespace ostrin::live {
namespace {

constexpr std::array<std::string_view, 6> macToolNames{"change_setting", "keep_awake", "let_mac_sleep",
                                                       "screen_act",     "power_mac",  "empty_trash"};
constexpr std::array<std::string_view, 2> processToolNames{"balance_load", "quit_idle_apps"};
// How long one model answer may take.
constexpr std::chrono::seconds modelTimeLimit{120};
// What the decision model assumes of a question nobody has measured.
constexpr double unmeasuredAccuracy = 0.66;

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool survived(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Records one stage as it came out.
class Stages {
 public:
  void real(int number, std::string name, std::string detail = {}) {
    list.push_back({number, std::move(name), true, std::move(detail)});
  }
  void absent(int number, std::string name, std::string detail) {
    list.push_back({number, std::move(name), false, std::move(detail)});
  }
  std::vector<OstrinLive::Stage> list;
};

const std::string notInThisCopy = "not part of this copy of Ostrin";

// The limits of the one network door of the live system.
egress::EgressBroker::Limits liveBrokerLimits() {
  egress::EgressBroker::Limits limits;
  limits.maximumResponseBytes = 4'000'000;
  limits.timeout = std::chrono::seconds(15);
  limits.maximumRedirects = 5;
  limits.maximumURLLength = 2000;
  limits.maximumRequestBytes = 4096;
  return limits;
}

// Each look-up service guards its words on its own, with the account's
// names read afresh.
egress::QueryGuard liveQueryGuard() {
  egress::QueryGuard guard;
  guard.userNames = egress::userNamesOfThisComputer();
  guard.maximumCharacters = 300;
  guard.longestNumber = 8;
  return guard;
}

// The product's site address goes into a header of every request of the
// program's own, so only a plain https address ending in "/" will do: no
// spaces or control characters that would end the header line early.
bool usableSite(const std::string& site) {
  for (const char c : site) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  const auto parsed = egress::parseWebURL(site);
  return parsed && parsed->scheme == "https" && !parsed->host.empty() && site.ends_with("/");
}

// The live web services of stage 7, over the opened ledger.
struct LiveWeb {
  std::shared_ptr<WebSearching> web;
  std::shared_ptr<PageReading> pages;
  std::shared_ptr<WeatherLooking> weather;
  std::shared_ptr<PlaceFinding> places;
  std::shared_ptr<FactLooking> facts;
  std::string detail;
};

LiveWeb makeLiveWeb(const Options& options, const std::shared_ptr<egress::EgressLedger>& ledger,
                    const std::string& support, std::shared_ptr<egress::Transport> transport) {
  if (!transport) transport = std::make_shared<egress::CurlTransport>();
  // This copy has no version number of its own, so the door names the
  // fallback one.
  auto broker = std::make_shared<const egress::EgressBroker>(
      ledger, liveBrokerLimits(), egress::EgressBroker::Identity{"", *options.site}, std::move(transport));
  LiveWeb made;
  auto relay = std::make_shared<const egress::BraveRelay>(options.searchRelay,
                                                          egress::InstallCode{support + "/install-code"});
  made.web = std::make_shared<egress::FailureTranslatingSearch>(
      std::make_shared<egress::WebSearch>(std::move(relay), broker, liveQueryGuard()));
  made.pages = std::make_shared<egress::FailureTranslatingPages>(std::make_shared<egress::PageReader>(broker));
  made.detail = options.searchRelay ? "search through the relay, pages" : "search (not set up: no relay address), pages";
  if (options.encyclopedia) {
    const EncyclopediaSites& sites = *options.encyclopedia;
    made.facts = std::make_shared<egress::FailureTranslatingFacts>(std::make_shared<egress::WikipediaLookup>(
        broker, liveQueryGuard(),
        egress::WikipediaLookup::Sites{sites.wikipedia, sites.wikidata, sites.entityPages, sites.pictureHosts},
        egress::shrinkPicture));
    made.detail += ", encyclopedia";
  } else {
    made.detail += "; no encyclopedia: its addresses are not set";
  }
  // This system has no map or weather service: the live ones say so to
  // every call, before anything is sent or written to the ledger.
  made.weather = std::make_shared<egress::FailureTranslatingWeather>(egress::AppleWeather(ledger, liveQueryGuard()));
  made.places = std::make_shared<egress::FailureTranslatingPlaces>(egress::AppleMapsPlaces(ledger, liveQueryGuard()));
  made.detail += "; maps and weather are " + notInThisCopy;
  return made;
}

std::string updatesState(UpdateStatus::Kind kind) {
  switch (kind) {
    case UpdateStatus::Kind::upToDate:
      return "updates: up to date";
    case UpdateStatus::Kind::downloading:
      return "updates: downloading";
    case UpdateStatus::Kind::ready:
      return "updates: ready";
    case UpdateStatus::Kind::failed:
      return "updates: failed";
    case UpdateStatus::Kind::notSetUp:
      return "updates: not set up";
    case UpdateStatus::Kind::offline:
      return "updates: offline";
    case UpdateStatus::Kind::idle:
      return "updates: idle";
    case UpdateStatus::Kind::checking:
      return "updates: checking";
    case UpdateStatus::Kind::managedBySystem:
      return "updates: kept by the system's package manager";
  }
  return "updates";
}

}  // namespace

bool toolSurvives(const ToolSpec& spec, const SurvivalContext& context) {
  const Options& options = *context.options;
  if (!context.webReady && spec.effects.contains(Effect::network)) return false;
  if (options.handsOff) {
    if (among(macToolNames, spec.name)) {
      if (!context.macStandIn) return false;
    } else if (among(processToolNames, spec.name)) {
      if (!context.processesStandIn) return false;
    } else if (spec.effects.contains(Effect::controls)) {
      if (!context.appsStandIn) return false;
    }
  }
  if (options.onlyDomains && !options.onlyDomains->contains(spec.domain)) return false;
  return !options.withoutTools.contains(spec.name);
}

OstrinLive OstrinLive::make(const Options& options) {
  std::shared_ptr<ModelClient> client;
  if (options.agentStandIn && *options.agentStandIn != AgentAvailability::ready) {
    client = std::make_shared<AbsentModelClient>(*options.agentStandIn);
  } else {
    client = apple::AppleModel::client(modelTimeLimit, apple::ModelSetting{});
  }
  return make(options, std::move(client), nullptr, RealHomes::onThisMac());
}

std::vector<WebSource> OstrinLive::webSourcesFor(const std::optional<std::string>& searchRelay) {
  std::vector<WebSource> sources{WebSource::places, WebSource::facts};
  if (searchRelay) sources.push_back(WebSource::openWeb);
  return sources;
}

std::optional<std::string> OstrinLive::sandboxProblem(const std::string& folder) {
  return Sandboxes::problem(folder, RealHomes::onThisMac());
}

std::string OstrinLive::seedHealthRecord(const std::string& support) {
  return seedHealthRecord(support, RealHomes::onThisMac(), std::chrono::system_clock::now());
}

std::string OstrinLive::seedHealthRecord(const std::string& support, const std::vector<std::string>& homes, Date now) {
  std::string given = std::filesystem::absolute(std::filesystem::path(support)).lexically_normal().string();
  while (given.size() > 1 && given.ends_with('/')) given.pop_back();
  const std::string real = Sandboxes::realPath(given);
  for (const auto& home : homes) {
    const std::string realHome = Sandboxes::realPath(home);
    // Where this system keeps the person's own record: the home's data
    // folder, in which the real support folder lies, wherever the session
    // moved it to.
    const std::string data = Sandboxes::realPath(std::filesystem::path(defaultSupport(home)).parent_path().string());
    const std::string usualData = Sandboxes::realPath(home + "/.local/share");
    if (Sandboxes::isSameFolder(real, realHome) || Sandboxes::holds(real, realHome) || Sandboxes::isInside(real, data) ||
        Sandboxes::isInside(real, usualData)) {
      throw ToolFailure(ToolFailure::Kind::refused,
                        given + " is not a folder for a made-up record: Ostrin keeps the person's own record in their "
                                "Library. Use a folder of its own.");
    }
  }
  const std::string health = given + "/Health";
  const Calendar calendar{TimeZone{platform::currentTimeZoneIdentifier()}, Locale{platform::currentLocaleIdentifier()}};
  const auto seeded = vitals::FixtureHealth::seed(health, now, calendar);
  return "seeded " + health + ": a made-up week of the Mac's record, " + std::to_string(seeded.quarters) +
         " quarter hours and " + std::to_string(seeded.minutes) +
         " minutes while Ostrin was open (8:00 to 20:00 each day): Xcode busy from 15:30 to 15:45 yesterday, memory "
         "under pressure from 14:00 to 16:00 each day";
}

OstrinLive OstrinLive::make(const Options& options, std::shared_ptr<ModelClient> client,
                            std::shared_ptr<tools::MacWorkspace> workspace, const std::vector<std::string>& homes,
                            const PlaceChoice& chosen, std::shared_ptr<egress::Transport> transport,
                            std::shared_ptr<ProcessControl> processes) {
  Stages stages;

  // Stages 1 to 6: refusals, the support folder, its folders, the scope,
  // and the ledger or an offline launch.
  Launch launch = checkLaunch(options, homes);
  if (chosen.trash) launch.scope = tools::ToolCatalog::standardScope(launch.base, launch.holding, chosen.trash);
  if (chosen.roots) launch.scope.roots = *chosen.roots;
  stages.real(1, "refusals of contradictory options");
  stages.real(2, "support folder", launch.support);
  stages.real(3, "holding folder and owner-only folders", launch.holding);
  stages.real(4, "trash and scope", launch.scope.home);
  stages.real(5, "iCloud-download setting", "nothing on this system is a cloud placeholder");
  if (launch.ledger) {
    stages.real(6, "network ledger", launch.ledgerFile);
  } else {
    stages.absent(6, "network ledger", "offline: the ledger could not be opened");
  }

  // Stage 7, the web services: only over an opened ledger, and then the
  // stand-ins when given. Live ones are built whatever the consent says:
  // each run asks it before anything leaves, so a person who is asked and
  // says yes is served at once. They need the product's site, which every
  // request of the program's own carries; the options of a sandbox are
  // always offline, so it never goes online in the person's name.
  std::shared_ptr<WebConsent> consent =
      options.webConsent ? options.webConsent : std::make_shared<WebConsentFile>(launch.support + "/web-access");
  std::shared_ptr<WebSearching> web;
  std::shared_ptr<PageReading> pages;
  std::shared_ptr<WeatherLooking> weather;
  std::shared_ptr<PlaceFinding> places;
  std::shared_ptr<FactLooking> facts;
  if (!launch.ledger) {
    stages.absent(7, "web services", "no web service is built without a ledger");
  } else if (options.standIns) {
    web = options.standIns->web;
    pages = options.standIns->pages;
    places = options.standIns->places;
    facts = options.standIns->facts;
    stages.real(7, "web services", "stand-in sources");
  } else if (options.offline) {
    stages.absent(7, "web services", "offline");
  } else if (!options.site) {
    stages.absent(7, "web services", "no product site address is set, so no request could say what sends it");
  } else if (!usableSite(*options.site)) {
    stages.absent(7, "web services", "the product site address is not an https address ending in \"/\"");
  } else {
    LiveWeb live = makeLiveWeb(options, launch.ledger, launch.support, transport);
    web = std::move(live.web);
    pages = std::move(live.pages);
    weather = std::move(live.weather);
    places = std::move(live.places);
    facts = std::move(live.facts);
    stages.real(7, "web services", live.detail);
  }

  // Stage 8, the consent: the caller's, else the file in the support folder.
  stages.real(8, "web consent", options.webConsent ? "given" : launch.support + "/web-access");

  // Stage 9, the model's description.
  const ModelInfo model = client->describe();
  stages.real(9, "model", model.name + (model.isAvailable ? "" : " (not available)"));

  // Stage 10, the decision model.
  std::shared_ptr<DecisionModel> decisions;
  if (options.decisions == Decisions::model) {
    decisions = std::make_shared<apple::AppleDecisionModel>(client, 1, 1.0, apple::AppleDecisionModel::Accuracies{},
                                                            apple::AppleDecisionModel::AnswerAccuracies{},
                                                            unmeasuredAccuracy);
    stages.real(10, "decision model", decisions->name());
  } else {
    stages.absent(10, "decision model", "none asked for");
  }

  // Stage 11, the Mac control and the process control: the real ones only
  // for a launch on this computer with its own apps; otherwise the ones the
  // options give, else made-up ones that keep their state in the support
  // folder. A control handed to make() (the harness's made-up processes)
  // comes before all of them.
  const bool realMac = !options.sandbox && !options.standInApps && !workspace;
  std::shared_ptr<tools::MacControl> mac;
  if (options.standInMac) {
    mac = options.standInMac;
  } else if (realMac) {
    mac = tools::SystemMac::live(launch.base);
  } else {
    mac = std::make_shared<tools::StandInMac>(launch.base, launch.support + "/stand-in-mac.json", false);
  }
  const bool macStandIn = std::dynamic_pointer_cast<tools::StandInMac>(mac) != nullptr;
  if (!processes) {
    if (options.standInProcesses) {
      processes = options.standInProcesses;
    } else if (realMac) {
      processes = vitals::LiveProcesses::make(vitals::LiveProcesses::liveSources(launch.base),
                                              vitals::BackgroundBand::live({}, ::geteuid()));
    } else {
      processes = std::make_shared<StandInProcesses>(options.loadScene, launch.support + "/stand-in-processes.json",
                                                     std::set<std::string>{});
    }
  }
  const auto madeUpProcesses = std::dynamic_pointer_cast<StandInProcesses>(processes);
  std::string controls = macStandIn ? "the made-up Mac" : "Mac control over this desktop";
  if (madeUpProcesses) {
    controls += "; the made-up processes of a " + std::string(toString(madeUpProcesses->record().scene)) + " Mac";
  } else if (processes) {
    controls += "; process control";
  } else {
    controls += "; no process control: no delegated processor group to make a background band in";
  }
  stages.real(11, "Mac control and process control", controls);
  stages.absent(12, "storage scanner, cleaner and tools", notInThisCopy);
  stages.absent(13, "image reader and document tools", notInThisCopy);
  stages.absent(14, "calendar and mail desks", notInThisCopy);
  stages.absent(15, "library and index", notInThisCopy);
  stages.absent(16, "calendar, recall, routine, mail, image and photo tools", notInThisCopy);

  // Stage 17, the tools that survive the options, over the apps the options
  // give, else those handed to make(). A sandbox never reaches the person's
  // apps: without either it gets made-up ones that record what they are
  // asked in the support folder.
  bool appsStandIn = options.standInApps != nullptr;
  if (options.standInApps) {
    workspace = options.standInApps;
  } else if (!workspace && options.sandbox) {
    workspace = std::make_shared<StandInApps>(launch.support + "/stand-in-apps.json");
    appsStandIn = true;
  } else if (!workspace) {
    workspace = std::make_shared<tools::SystemWorkspace>(launch.base);
  }
  tools::ToolCatalog::Services services;
  services.workspace = workspace;
  services.now = [] { return std::chrono::system_clock::now(); };
  services.cloud = tools::CloudFiles::standard();
  services.macControl = mac;
  services.processControl = processes;
  // Made-up processes settle at once.
  const LoadTiming timing = madeUpProcesses ? tools::BalanceLoadTool::sandbox : tools::BalanceLoadTool::live;
  services.before = timing.before;
  services.settle = timing.settle;
  services.after = timing.after;
  services.quitWindow = timing.quitWindow;
  LiveMaking making;
  auto list = tools::ToolCatalog::make(making, services);
  if (workspace && workspace->quitsPolitely()) list.push_back(std::make_shared<tools::QuitAppsTool>(workspace));
  const SurvivalContext context{web != nullptr && pages != nullptr, &options, macStandIn, madeUpProcesses != nullptr,
                                appsStandIn};
  std::vector<std::shared_ptr<Tool>> tools;
  std::vector<std::string> names;
  for (auto& tool : list) {
    if (!tool) continue;
    const ToolSpec spec = tool->spec();
    if (!toolSurvives(spec, context)) continue;
    names.push_back(spec.name);
    tools.push_back(std::move(tool));
  }
  stages.real(17, "tools",
              std::to_string(tools.size()) + " kept" + (appsStandIn && !options.standInApps ? "; the made-up apps" : ""));

  // Stage 18, the request readers, only for tools that survived. A name
  // spoken after "open" that names an item directly in an allowed folder is
  // a file request, not an app.
  std::vector<std::shared_ptr<RequestCompiler>> compilers;
  if (workspace && (survived(names, "open_app") || survived(names, "list_running_apps"))) {
    compilers.push_back(
        std::make_shared<engine::AppRequests>(workspace, engine::AppRequests::itemsDirectlyIn(launch.scope.roots)));
  }
  // Load requests are read over the same process control as the load tools;
  // without one the compiler says balancing is not switched on.
  compilers.push_back(std::make_shared<tools::LoadRequests>(processes, timing));
  // Requests about the Mac are read over the same Mac control as its tools,
  // with pictures looked for in Pictures and the folders the tools may act in.
  std::vector<std::string> pictureFolders{launch.base + "/Pictures"};
  pictureFolders.insert(pictureFolders.end(), launch.scope.roots.begin(), launch.scope.roots.end());
  compilers.push_back(std::make_shared<tools::SettingsRequests>(
      mac, std::move(pictureFolders), launch.base + "/Downloads", launch.base,
      WhenWords{TimeZone{platform::currentTimeZoneIdentifier()}, options.locale}));
  stages.real(18, "request compilers", std::to_string(compilers.size()) + " made");

  // Stage 19, undo: file changes are put back by the file undo; settings,
  // holds and moves into the background band by the system undo, over the
  // same Mac control and process control the tools use.
  std::map<std::string, std::shared_ptr<UndoReplaying>> domains;
  domains.emplace("system", std::make_shared<tools::SystemUndo>(mac, processes));
  auto undo = std::make_shared<UndoRegistry>(std::move(domains), std::make_shared<tools::FileUndo>());
  stages.real(19, "undo domains", "file undo, system undo");

  // Stage 20, the health folder, and a made-up week seeded into it before the
  // record is opened when the options ask for sample readings over made-up
  // processes.
  const std::string healthFolder = launch.support + "/Health";
  bool sampled = false;
  if (options.sampleVitals && madeUpProcesses) {
    try {
      options.sampleVitals->seed(healthFolder);
      sampled = true;
      stages.real(20, "health folder and sample readings", healthFolder + ": seeded");
    } catch (const std::exception& failure) {
      stages.absent(20, "health folder and sample readings", "the sample readings could not be seeded: " +
                                                                 std::string(failure.what()));
    }
  } else {
    stages.real(20, "health folder", healthFolder + "; no sample readings");
  }

  // Stage 21, the health record and the readings: this computer's own, kept
  // by the minute in the health record; on a sandbox with made-up processes
  // the made-up readings over them, unless the options ask for sample or real
  // ones. The recorder is started by the application, not here.
  auto record = std::make_shared<vitals::HealthRecord>(healthFolder);
  std::shared_ptr<VitalsProviding> vitals;
  std::string readings;
  if (sampled) {
    vitals = options.sampleVitals->make(madeUpProcesses, record);
    readings = "the sample readings";
  } else if (options.sandbox && !options.realHealthOnSandbox && madeUpProcesses) {
    vitals = std::make_shared<StandInVitals>(madeUpProcesses, record, [mac] { return mac->keepAwake().has_value(); });
    readings = "the made-up readings of the made-up processes";
  } else {
    vitals = std::make_shared<vitals::VitalsSampler>(vitals::VitalsSampler::Configuration{}, record);
    readings = "this computer's readings";
  }
  auto recorder =
      std::make_shared<vitals::HealthRecorder>(vitals, record, [] { return std::chrono::system_clock::now(); });
  std::shared_ptr<HealthRecordKeeping> health = std::make_shared<vitals::HealthHistory>(record, recorder);
  stages.real(21, "health record and vitals", healthFolder + "; " + readings);

  // Stage 22, the engine, with the file selector when file requests are read.
  std::shared_ptr<FileSelecting> files;
  if (options.readsFileRequests) files = std::make_shared<tools::FileSelector>(tools::FileSelector::standard());
  auto kernel = std::make_shared<engine::Kernel>(client, decisions, tools, launch.scope, undo,
                                                 launch.support + "/Undo", web, pages, vitals, weather, places, facts,
                                                 consent, launch.ledgerReading, files, compilers,
                                                 ConfidenceGate::standard(), options.limits, options.locale);
  stages.real(22, "undo registry, journal and engine kernel",
              launch.support + "/Undo" + (files ? ", reading file requests" : ""));
  stages.absent(23, "storage suggestions", notInThisCopy);
  stages.absent(24, "opener", notInThisCopy);

  // Stage 26, the updater. A sandbox has no update source and never goes
  // online in the person's name. This copy has no build number of its own.
  // Without the product's site address no request of the program's own can
  // say what sends it, so the updater is then given no transport: it reports
  // itself not set up or offline.
  egress::AppUpdater::Setup update;
  update.source = options.sandbox ? UpdateSource{} : options.updates;
  update.ledger = launch.ledger;
  update.folder = launch.support + "/Updates";
  update.build = "0";
  update.online = !options.offline && !options.sandbox;
  if (update.online && options.site && usableSite(*options.site)) {
    update.identity = egress::EgressBroker::Identity{"", *options.site};
    update.transport = transport ? transport : std::make_shared<egress::CurlTransport>();
  }
  std::error_code unknown;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  if (!unknown) update.installation = egress::selfUpdatingInstallation(program.string());
  auto updater = std::make_shared<egress::AppUpdater>(std::move(update));

  // Stages 25 and 26, the record.
  OstrinLive live{kernel,
                  vitals,
                  health,
                  launch.ledgerReading,
                  tools::ToolCatalog::byName(tools),
                  model,
                  launch.scope,
                  launch.ledgerFile,
                  web != nullptr && pages != nullptr,
                  consent,
                  web != nullptr && pages != nullptr && options.searchRelay.has_value(),
                  webSourcesFor(options.searchRelay),
                  decisions ? decisions->name() : "none",
                  launch.notes,
                  launch.support,
                  client,
                  updater,
                  tools,
                  {},
                  {},
                  nullptr,
                  nullptr,
                  nullptr,
                  nullptr,
                  nullptr};
  for (const auto& compiler : compilers) live.compilers.push_back(compiler->domain());
  stages.real(25, "engine, tool domains and decision model name");
  // The storage overview: this copy has no storage scanner, so it gives the
  // volume's figures alone, marked partial, and cleans nothing.
  live.storage = std::make_shared<StorageOverviewReader>(launch.base, false,
                                                         launch.support + "/Library/storage.json");
  live.processes = processes;
  live.awake = mac;
  stages.real(26, "updater and the rest of the record",
              updatesState(updater->status().kind));
  live.stages = std::move(stages.list);
  live.checkups = std::make_shared<vitals::CheckupReader>(launch.base, launch.support + "/Health/checkups.json",
                                                          options.sandbox.has_value() && !options.realHealthOnSandbox);
  if (!options.sandbox || options.realHealthOnSandbox) {
    live.activity =
        std::make_shared<vitals::ActivityReader>(vitals::ActivityReader::liveSources(launch.base), std::nullopt, false);
  }
  return live;
}

}  // namespace ostrin::live
