// The composition root from outside: a sandbox folder made ready, and the
// live system the program would assemble on one, printed as JSON.

#include "Subcommands.hpp"

#include "HarnessPlaces.hpp"
#include "OstrinLive/Assembly/LaunchChecks.hpp"
#include "OstrinLive/Assembly/OstrinLive.hpp"
#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"
#include "OstrinLiteLive/StandIns/StandInProcesses.hpp"
#include "OstrinLiteLive/StandIns/StandInVitals.hpp"
#include "OstrinTools/MacControl/StandInMac.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <iostream>
#include <string>

namespace ostrin::dev {
namespace {

int refuse(std::string_view command, const std::string& sentence) {
  std::cerr << "ostrin-dev " << command << ": " << sentence << "\n";
  return 2;
}

JSONValue textList(const std::vector<std::string>& texts) {
  JSONValue::Array list;
  for (const auto& text : texts) list.emplace_back(text);
  return list;
}

// The options the application gives a launch on the sandbox with every
// agent switch off.
live::Options sandboxOptions(const std::string& folder) {
  return live::Options::window(folder, std::nullopt, false, false, false, nullptr);
}

}  // namespace

int prepareSandbox(Arguments arguments) {
  if (arguments.size() != 2 || arguments[0] != "prepare") return refuse("sandbox", "give prepare and the folder");
  const std::string folder = absolutePath(arguments[1]);
  if (const auto problem = live::OstrinLive::sandboxProblem(folder)) return refuse("sandbox", *problem);
  try {
    const live::Launch launch = live::checkLaunch(sandboxOptions(folder), live::RealHomes::onThisMac());
    std::cout << JSONValue::object({{"sandbox", launch.base},
                                    {"support", launch.support},
                                    {"folders", textList({launch.holding, launch.base + "/Desktop",
                                                          launch.base + "/Documents", launch.base + "/Downloads"})},
                                    {"notes", textList(launch.notes)}})
                     .jsonText()
              << "\n";
    return 0;
  } catch (const std::exception& failure) {
    return refuse("sandbox", failure.what());
  }
}

int seedHealth(Arguments arguments) {
  if (arguments.size() != 1) return refuse("seed-health", "give the support folder");
  try {
    std::cout << JSONValue::object({{"seeded", live::OstrinLive::seedHealthRecord(absolutePath(arguments[0]))}}).jsonText()
              << "\n";
    return 0;
  } catch (const ToolFailure& failure) {
    return refuse("seed-health", failure.message);
  } catch (const std::exception& failure) {
    return refuse("seed-health", failure.what());
  }
}

int showLive(Arguments arguments) {
  const bool withWeb = arguments.size() == 4 && arguments[2] == "--web";
  if ((arguments.size() != 2 && !withWeb) || arguments[0] != "--sandbox") {
    return refuse("live", "give --sandbox DIR and, to go online, --web FILE");
  }
  try {
    live::Options options = sandboxOptions(absolutePath(arguments[1]));
    if (withWeb) WebSettings::read(absolutePath(arguments[3])).applyTo(options);
    const auto live = live::OstrinLive::make(options);
    JSONValue::Array sources;
    for (const WebSource source : live.webSources) sources.emplace_back(std::string(toString(source)));
    JSONValue::Array stages;
    for (const auto& stage : live.stages) {
      stages.push_back(JSONValue::object(
          {{"stage", stage.number}, {"name", stage.name}, {"real", stage.real}, {"detail", stage.detail}}));
    }
    JSONValue::Array tools;
    JSONValue::Object domains;
    for (const auto& tool : live.tools) tools.emplace_back(tool->spec().name);
    for (const auto& [name, domain] : live.toolDomains) domains.emplace(name, domain);
    // Which parts of the Mac are made up: the Mac, the processes (by their
    // scene) and the readings.
    const auto processes = std::dynamic_pointer_cast<live::StandInProcesses>(live.processes);
    const JSONValue standIns = JSONValue::object(
        {{"mac", std::dynamic_pointer_cast<tools::StandInMac>(live.awake) != nullptr},
         {"processes", processes ? JSONValue(std::string(toString(processes->record().scene))) : JSONValue()},
         {"vitals", std::dynamic_pointer_cast<live::StandInVitals>(live.vitals) != nullptr}});
    std::cout << JSONValue::object({{"support", live.support},
                                    {"notes", textList(live.notes)},
                                    {"isOnline", live.isOnline},
                                    {"searchesTheOpenWeb", live.searchesTheOpenWeb},
                                    {"webSources", std::move(sources)},
                                    {"model", JSONValue::object({{"name", live.model.name},
                                                                 {"isAvailable", live.model.isAvailable}})},
                                    {"decisionModel", live.decisionModel},
                                    {"vitals", live.vitals != nullptr},
                                    {"standIns", standIns},
                                    {"storage", live.storage != nullptr},
                                    {"stages", std::move(stages)},
                                    {"tools", std::move(tools)},
                                    {"toolDomains", std::move(domains)},
                                    {"compilers", textList(live.compilers)}})
                     .jsonText()
              << "\n";
    return 0;
  } catch (const std::exception& failure) {
    return refuse("live", failure.what());
  }
}

}  // namespace ostrin::dev
