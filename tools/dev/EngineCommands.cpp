// The engine from outside: a request run to its receipt with every event
// printed as a JSON line, and a finished run put back from its journal.
// The engine is built over a home folder the caller names, with its support
// folder ".ostrin" inside it, the catalog's file tools, the file undo, and a
// scripted model when a script is given, the model server's client when a
// server is, an absent model otherwise, and the vitals sampler reading this
// machine with the health record in DIR/.ostrin/Health.

#include "Subcommands.hpp"

#include "HarnessPlaces.hpp"
#include "OstrinApple/LanguageModel/AppleModel.hpp"
#include "OstrinApple/LanguageModel/ScriptedModelClient.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Runs/Engine.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"
#include "Platform/Network/LoopbackAddress.hpp"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace ostrin::dev {
namespace {

using namespace std::chrono_literals;
using Kind = EngineEvent::Kind;

// How long one model answer may take, as the live client allows.
constexpr std::chrono::seconds modelTimeLimit{120};

struct Options {
  std::string home;
  std::optional<std::vector<std::string>> roots;
  std::optional<Scope::Trash> trash;
  std::optional<std::string> script;
  std::optional<std::string> server;
  std::optional<std::string> apps;
  std::optional<std::string> web;
  bool approve = false;
  // File requests go to the model's planner, as on a computer whose file
  // requests the code does not read.
  bool filesByModel = false;
  std::vector<std::string> words;
};

// Reads "--home DIR", "--roots A,B", "--trash system", "--apps FILE", "--web FILE", "--model-script FILE",
// "--model-server ADDRESS", "--approve yes|no", "--files-by-model" and the rest as the request's
// words; none, with a sentence on standard error, when they do not read.
std::optional<Options> readOptions(Arguments arguments, std::string_view command, bool takesModel) {
  Options options;
  const auto refuse = [&](const std::string& sentence) {
    std::cerr << "ostrin-dev " << command << ": " << sentence << "\n";
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--home" && hasValue) {
      options.home = absolutePath(arguments[++i]);
    } else if (argument == "--roots" && hasValue) {
      options.roots = listOf(arguments[++i]);
    } else if (argument == "--trash" && hasValue) {
      options.trash = trashOption(arguments[++i]);
      if (!options.trash) return refuse("--trash takes only \"system\", the person's own Trash.");
    } else if (takesModel && argument == "--apps" && hasValue) {
      options.apps = absolutePath(arguments[++i]);
    } else if (takesModel && argument == "--web" && hasValue) {
      options.web = absolutePath(arguments[++i]);
    } else if (takesModel && argument == "--model-script" && hasValue) {
      options.script = absolutePath(arguments[++i]);
    } else if (takesModel && argument == "--model-server" && hasValue) {
      options.server = std::string(arguments[++i]);
      if (!platform::LoopbackAddress::parse(*options.server)) {
        return refuse("--model-server takes a server on this machine, such as 127.0.0.1:8080, [::1]:8080, "
                      "localhost:8080 or the path of a UNIX socket; \"" + *options.server + "\" is not one.");
      }
    } else if (takesModel && argument == "--approve" && hasValue && (arguments[i + 1] == "yes" || arguments[i + 1] == "no")) {
      options.approve = arguments[++i] == "yes";
    } else if (takesModel && argument == "--files-by-model") {
      options.filesByModel = true;
    } else if (argument.starts_with("--")) {
      return refuse(std::string(argument) + " is not an option here, or lacks its value.");
    } else {
      options.words.emplace_back(argument);
    }
  }
  if (options.script && options.server) return refuse("give --model-script or --model-server, not both.");
  if (const auto problem = homeProblem(options.home)) return refuse(*problem + ".");
  return options;
}

std::shared_ptr<ModelClient> modelOf(const Options& options) {
  if (options.script) {
    return std::make_shared<apple::ScriptedModelClient>(apple::ScriptedModelClient::Script::read(*options.script));
  }
  if (options.server) return apple::AppleModel::client(modelTimeLimit, apple::ModelSetting{*options.server, ""});
  return std::make_shared<AbsentModelClient>(AgentAvailability::unavailable);
}

live::OstrinLive makeLive(const Options& options) {
  return harnessLive(options.home, options.roots, options.trash, modelOf(options),
                     harnessWorkspace(options.home, options.apps),
                     options.web ? std::optional(WebSettings::read(*options.web)) : std::nullopt, nullptr,
                     !options.filesByModel);
}

// A kind's payload by its labels; an unlabelled one under "_0".
JSONValue payloadOf(const Kind& kind) {
  return std::visit(
      [](const auto& c) -> JSONValue {
        using Case = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<Case, Kind::RunStarted>) {
          return JSONValue::object({{"request", c.request}});
        } else if constexpr (std::is_same_v<Case, Kind::PhaseEntered>) {
          return JSONValue::object({{"_0", std::string(toString(c.phase))}});
        } else if constexpr (std::is_same_v<Case, Kind::Decided>) {
          return JSONValue::object({{"_0", encodedValue(c.record)}});
        } else if constexpr (std::is_same_v<Case, Kind::Understood>) {
          return JSONValue::object({{"_0", encodedValue(c.chips)}});
        } else if constexpr (std::is_same_v<Case, Kind::Discovered>) {
          return JSONValue::object({{"count", c.count}, {"sample", encodedValue(c.sample)}});
        } else if constexpr (std::is_same_v<Case, Kind::ModelCallStarted>) {
          return JSONValue::object({{"purpose", c.purpose}, {"inputTokens", c.inputTokens}});
        } else if constexpr (std::is_same_v<Case, Kind::ModelCallFinished>) {
          return JSONValue::object(
              {{"purpose", c.purpose}, {"outputTokens", c.outputTokens}, {"milliseconds", c.milliseconds}});
        } else if constexpr (std::is_same_v<Case, Kind::PlanProposed>) {
          return JSONValue::object({{"approach", c.approach}, {"steps", encodedValue(c.steps)}});
        } else if constexpr (std::is_same_v<Case, Kind::PlanRevised>) {
          return JSONValue::object({{"_0", encodedValue(c.steps)}, {"reason", c.reason}});
        } else if constexpr (std::is_same_v<Case, Kind::ApprovalRequested>) {
          return JSONValue::object({{"_0", encodedValue(c.request)}});
        } else if constexpr (std::is_same_v<Case, Kind::ApprovalResolved>) {
          return JSONValue::object({{"id", c.id.text()}, {"granted", c.granted}});
        } else if constexpr (std::is_same_v<Case, Kind::StepStarted>) {
          return JSONValue::object({{"index", c.index},
                                    {"tool", c.tool},
                                    {"summary", c.summary},
                                    {"tier", encodedValue(c.tier)}});
        } else if constexpr (std::is_same_v<Case, Kind::StepProgress>) {
          return JSONValue::object({{"index", c.index}, {"done", c.done}, {"total", c.total}});
        } else if constexpr (std::is_same_v<Case, Kind::StepFinished>) {
          return JSONValue::object({{"index", c.index},
                                    {"ok", c.ok},
                                    {"digest", c.digest},
                                    {"changes", encodedValue(c.changes)},
                                    {"milliseconds", c.milliseconds}});
        } else if constexpr (std::is_same_v<Case, Kind::StepSkipped>) {
          return JSONValue::object({{"index", c.index}, {"reason", c.reason}});
        } else if constexpr (std::is_same_v<Case, Kind::RichResult>) {
          return JSONValue::object({{"index", c.index}, {"_1", encodedValue(c.result)}});
        } else if constexpr (std::is_same_v<Case, Kind::DoorRefused>) {
          return JSONValue::object({{"rule", c.rule}, {"detail", c.detail}});
        } else if constexpr (std::is_same_v<Case, Kind::RepairApplied>) {
          return JSONValue::object({{"_0", c.note}});
        } else if constexpr (std::is_same_v<Case, Kind::Verified>) {
          return JSONValue::object({{"check", c.check}, {"passed", c.passed}});
        } else if constexpr (std::is_same_v<Case, Kind::Egress>) {
          return JSONValue::object({{"_0", encodedValue(c.entry)}});
        } else if constexpr (std::is_same_v<Case, Kind::AnswerDelta>) {
          return JSONValue::object({{"_0", c.text}});
        } else if constexpr (std::is_same_v<Case, Kind::RunFinished>) {
          return JSONValue::object({{"_0", encodedValue(c.receipt)}});
        } else {
          static_assert(std::is_same_v<Case, Kind::Undone>);
          return JSONValue::object({{"changes", encodedValue(c.changes)}});
        }
      },
      kind.value);
}

constexpr std::array<std::string_view, 23> kindNames{
    "runStarted",   "phaseEntered",  "decided",      "understood",   "discovered",       "modelCallStarted",
    "modelCallFinished", "planProposed", "planRevised", "approvalRequested", "approvalResolved", "stepStarted",
    "stepProgress", "stepFinished",  "stepSkipped",  "richResult",   "doorRefused",      "repairApplied",
    "verified",     "egress",        "answerDelta",  "runFinished",  "undone"};

// One event as a JSON object: its run, number, time, lane and kind, the kind
// as an object with one key, the case's name.
JSONValue eventJSON(const EngineEvent& event) {
  return JSONValue::object({{"run", event.run.text()},
                            {"seq", event.seq},
                            {"at", isoDateText(event.at)},
                            {"lane", std::string(toString(event.lane))},
                            {"kind", JSONValue::object({{std::string(kindNames[event.kind.value.index()]),
                                                         payloadOf(event.kind)}})}});
}

}  // namespace

int runEngine(Arguments arguments) {
  const auto options = readOptions(arguments, "run", true);
  if (!options) return 2;
  std::string request;
  for (const auto& word : options->words) request += (request.empty() ? "" : " ") + word;
  std::shared_ptr<Engine> kernel;
  try {
    kernel = makeLive(*options).engine;
  } catch (const std::exception& problem) {
    std::cerr << "ostrin-dev run: " << problem.what() << "\n";
    return 2;
  }
  auto run = kernel->start(request);
  std::optional<Receipt> receipt;
  while (auto event = run.events.next()) {
    std::cout << eventJSON(*event).jsonText() << "\n" << std::flush;
    if (const auto* asked = event->kind.as<Kind::ApprovalRequested>()) {
      kernel->answerApproval(asked->request.id, options->approve);
    }
    if (const auto* finished = event->kind.as<Kind::RunFinished>()) receipt = finished->receipt;
  }
  if (receipt) std::cout << encodedValue(*receipt).jsonText() << "\n";
  return 0;
}

int undoEngine(Arguments arguments) {
  const auto options = readOptions(arguments, "undo", false);
  if (!options) return 2;
  // A run is named by its id alone: no other text ever names a journal.
  const auto run = options->words.size() == 1 ? UUID::fromString(options->words[0]) : std::nullopt;
  if (!run) {
    std::cerr << "ostrin-dev undo: give the run's id, as 8-4-4-4-12 hexadecimal digits.\n";
    return 2;
  }
  std::shared_ptr<Engine> kernel;
  try {
    kernel = makeLive(*options).engine;
  } catch (const std::exception& problem) {
    std::cerr << "ostrin-dev undo: " << problem.what() << "\n";
    return 2;
  }
  try {
    const auto restored = kernel->undo(*run);
    std::cout << JSONValue::object({{"restored", encodedValue(restored)}}).jsonText() << "\n";
    return 0;
  } catch (const UndoError& error) {
    std::cout << error.description() << "\n";
    return 1;
  }
}

}  // namespace ostrin::dev
