#pragma once
// The options of one assembly of the live system: on this computer or on a
// sandbox folder, online or not, which agent abilities exist, which made-up
// sources stand in, and the engine's limits. The application makes them with
// Options::window from the launch and the agent switches; the assembly reads
// every field.

#include "OstrinEngine/Kernel/EngineLimits.hpp"
#include "OstrinLiteLive/StandIns/LoadScene.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"
#include "OstrinSpec/Updates/UpdateRecords.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
class FactLooking;
class HealthRecordReading;
class PageReading;
class PlaceFinding;
class WebConsent;
class VitalsProviding;
class WebSearching;
}  // namespace ostrin
namespace ostrin::tools {
class StandInMac;
}

namespace ostrin::live {
class StandInApps;
class StandInProcesses;
}  // namespace ostrin::live

namespace ostrin::live {

// Which decision model settles typed questions.
enum class Decisions { model, none };

std::string_view toString(Decisions decisions);
// "model" and "none" exactly; anything else reads as none.
std::optional<Decisions> decisionsFromString(std::string_view text);

// Made-up look-up sources used in place of the live ones; an absent one
// means that service is absent.
struct StandInSources {
  std::shared_ptr<FactLooking> facts;
  std::shared_ptr<PageReading> pages;
  std::shared_ptr<WebSearching> web;
  std::shared_ptr<PlaceFinding> places;
};

// Where the encyclopedia answers: its action APIs ("https://…/w/api.php"),
// the address its entity pages start with ("https://…/wiki/") and the hosts
// its pictures may come from.
struct EncyclopediaSites {
  std::string wikipedia;
  std::string wikidata;
  std::string entityPages;
  std::vector<std::string> pictureHosts;

  bool operator==(const EncyclopediaSites&) const = default;
};

// The app that opens mail links on a sandbox, by its name. The mail desk
// that would give a made-up "Mail" its empty mailbox is not part of this
// copy, so only the refusal without a sandbox reads it.
struct MailAppStandIn {
  std::string client;

  bool operator==(const MailAppStandIn&) const = default;
};

// Seeds a made-up week of health record into a sandbox's health folder, and
// makes the readings that go with it over the made-up processes and that
// record. Neither may throw.
struct SampleVitalsMaker {
  std::function<void(const std::string& healthFolder)> seed;
  std::function<std::shared_ptr<VitalsProviding>(std::shared_ptr<StandInProcesses>,
                                                 std::shared_ptr<HealthRecordReading>)>
      make;
};

struct Options {
  // With one, the whole system runs on made-up data kept inside it.
  std::optional<std::string> sandbox;
  // No network at all.
  bool offline = false;
  Decisions decisions = Decisions::model;
  // Present: only tools of these domains are kept.
  std::optional<std::set<std::string>> onlyDomains;
  std::set<std::string> withoutTools;
  // Tools that change settings, processes or apps are kept only where a
  // stand-in does the work.
  bool handsOff = false;
  engine::EngineLimits limits;
  bool allowStorageCleaning = false;
  // A support folder instead of the default one, checked like it.
  std::optional<std::string> support;
  // The web search relay's address; without one the open web is not offered.
  std::optional<std::string> searchRelay;
  // The product's own site address ("https://…/"), by which the program's
  // requests name it to the sites they reach; without one nothing goes
  // online.
  std::optional<std::string> site;
  // Without them there is no encyclopedia look-up.
  std::optional<EncyclopediaSites> encyclopedia;
  // Absent: the consent file in the support folder.
  std::shared_ptr<WebConsent> webConsent;
  // The update feed; without one, updates are off. A sandbox has none.
  UpdateSource updates;
  bool readsFileRequests = false;
  bool liveCalendar = false;
  bool liveMail = false;
  std::optional<StandInSources> standIns;
  bool searchesByMeaning = false;
  Locale locale;
  // An availability the model client reports instead of using the model;
  // absent or ready means the real client.
  std::optional<AgentAvailability> agentStandIn;
  bool livePhotos = false;
  // In a sandbox, this computer's real readings instead of made-up ones.
  bool realHealthOnSandbox = false;
  // Made-up apps, Mac and processes given instead of those the assembly
  // chooses; with made-up apps the tools that act on apps work hands off too.
  std::shared_ptr<StandInApps> standInApps;
  std::shared_ptr<tools::StandInMac> standInMac;
  std::shared_ptr<StandInProcesses> standInProcesses;
  // The load made-up processes start with when the assembly makes them.
  LoadScene loadScene = LoadScene::busy;
  // Refused without a sandbox.
  std::optional<SampleVitalsMaker> sampleVitals;
  std::optional<MailAppStandIn> mailApp;

  // The options of the application as the person runs it. A sandbox runs
  // offline whatever the switches say: it stands in for the person, and
  // nothing it does may leave the computer in their name.
  static Options window(std::optional<std::string> sandbox, std::optional<std::string> support, bool webSearch,
                        bool appControl, bool storageCleaning, std::shared_ptr<WebConsent> webConsent);
};

// The run limits the application gives its engine.
engine::EngineLimits standardLimits();

// The web search relay's built-in address: this build has none.
inline const std::optional<std::string> searchRelay = std::nullopt;
// The product's site address, which the program's own requests carry in
// their User-Agent, and the encyclopedia's addresses: the built-in values,
// which settings may replace.
inline const std::optional<std::string> productSite = "https://ostrin-kivo.org/";
inline const std::optional<EncyclopediaSites> encyclopediaSites =
    EncyclopediaSites{"https://en.wikipedia.org/w/api.php", "https://www.wikidata.org/w/api.php",
                      "https://www.wikidata.org/wiki/", {"upload.wikimedia.org"}};

}  // namespace ostrin::live
