#pragma once
// The one place where the running system is put together: OstrinLive::make
// turns the options of one launch into every service, tool, request reader
// and undo of the engine, over this computer or over a sandbox folder, in a
// fixed order of stages that reads top to bottom. A stage whose part this
// copy lacks gives what a missing part gives (no service, a silent ledger, an
// offline launch) and says so in the record's stages, never a made-up success.

#include "OstrinLive/Assembly/Options.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Model/ModelInfo.hpp"
#include "OstrinSpec/Network/WebSource.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {
class EgressLedgerReading;
class Engine;
class HealthRecordKeeping;
class KeepingAwake;
class StorageProviding;
class AppUpdating;
class CheckupProviding;
class ModelClient;
class ProcessControl;
class Tool;
class VitalsProviding;
class ActivityProviding;
class WebConsent;
}  // namespace ostrin
namespace ostrin::tools {
class MacWorkspace;
}
namespace ostrin::egress {
class Transport;
}

namespace ostrin::live {

// What the tool list is filtered by.
struct SurvivalContext {
  // A web search service and a page reader both exist.
  bool webReady = false;
  const Options* options = nullptr;
  bool macStandIn = false;
  bool processesStandIn = false;
  // The apps the tools act on are made up.
  bool appsStandIn = false;
};

// Whether a tool is kept under the options: no network tool without the
// web, no control of the computer hands off unless a stand-in does the work,
// only the domains asked for, none of the names left out.
bool toolSurvives(const ToolSpec& spec, const SurvivalContext& context);

// Allowed folders and a trash that the caller fixes instead of the standard
// ones; the harness's --roots and --trash.
struct PlaceChoice {
  std::optional<std::vector<std::string>> roots;
  std::optional<Scope::Trash> trash;
};

struct OstrinLive {
  using Options = live::Options;

  // How one stage of the assembly came out: built for real, or absent with
  // the reason.
  struct Stage {
    int number = 0;
    std::string name;
    bool real = false;
    std::string detail;
  };

  std::shared_ptr<Engine> engine;
  // This computer's readings, or on a sandbox the made-up (or sample) ones.
  std::shared_ptr<VitalsProviding> vitals;
  // The health record and its recorder over those readings. Recording is off
  // until the application switches it on.
  std::shared_ptr<HealthRecordKeeping> health;
  std::shared_ptr<EgressLedgerReading> ledger;
  // Each kept tool's name and its domain.
  std::map<std::string, std::string> toolDomains;
  ModelInfo model;
  Scope scope;
  std::string ledgerFile;
  bool isOnline = false;
  std::shared_ptr<WebConsent> webConsent;
  bool searchesTheOpenWeb = false;
  // The outside sources this system offers, as the consent question names them.
  std::vector<WebSource> webSources;
  std::string decisionModel;
  std::vector<std::string> notes;
  std::string support;
  std::shared_ptr<ModelClient> client;
  std::shared_ptr<AppUpdating> updater;
  // The kept tools, in the order the engine has them.
  std::vector<std::shared_ptr<Tool>> tools;
  // The request readers' names, in the order the engine asks them.
  std::vector<std::string> compilers;
  std::vector<Stage> stages;
  // The check-up page's source: this computer's check-up, or on a sandbox
  // the made-up one, with its score history in the support folder.
  std::shared_ptr<CheckupProviding> checkups;
  // The process control, real or made up; none where there is none.
  std::shared_ptr<ProcessControl> processes;
  // The Mac control as the hold on sleep shows it, real or made up.
  std::shared_ptr<KeepingAwake> awake;
  std::shared_ptr<StorageProviding> storage;
  // The activity page's source: this computer's processes; none on a
  // sandbox, which reads none of this computer.
  std::shared_ptr<ActivityProviding> activity;

  // The whole assembly. The workspace stands in for the computer's apps when
  // given; homes are the folders a sandbox must keep away from; the
  // transport carries what the network door lets out (this computer's own
  // when none). Throws Failure.
  static OstrinLive make(const Options& options, std::shared_ptr<ModelClient> client,
                         std::shared_ptr<tools::MacWorkspace> workspace, const std::vector<std::string>& homes,
                         const PlaceChoice& places = {}, std::shared_ptr<egress::Transport> transport = nullptr,
                         std::shared_ptr<ProcessControl> processes = nullptr);
  // The same with the model the options choose and this computer's homes.
  static OstrinLive make(const Options& options);

  // The places and the encyclopedia, and the open web when a relay address
  // is given. This copy has no weather service, so weather is never offered.
  static std::vector<WebSource> webSourcesFor(const std::optional<std::string>& searchRelay);

  // The sentence that refuses the folder as a sandbox on this computer, or none.
  static std::optional<std::string> sandboxProblem(const std::string& folder);

  // Lays a made-up week of health record into the folder "Health" of a
  // sandbox's support folder and says what it wrote. Refuses (ToolFailure) a
  // folder that is a home, holds one or lies in a home's data folder, where
  // the person's own record is kept; the homes are this computer's unless
  // given. Fails as the made-up week does on a folder that holds a record.
  static std::string seedHealthRecord(const std::string& support);
  static std::string seedHealthRecord(const std::string& support, const std::vector<std::string>& homes, Date now);
};

}  // namespace ostrin::live
