#include "Subcommands.hpp"

#include "HarnessPlaces.hpp"
#include "MadeUpProcesses.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <iostream>
#include <string>
#include <vector>

namespace ostrin::dev {
namespace {

constexpr std::string_view usageText =
    "ostrin-dev tool NAME --home DIR [--roots A,B,...] [--trash system] [--apps FILE] [--processes FILE] "
    "[--args JSON]";

int usage(std::string_view problem) {
  std::cerr << "ostrin-dev tool: " << problem << ". Usage: " << usageText << "\n";
  return 2;
}

JSONValue resultJSON(const ToolResult& result) {
  JSONValue::Array changes;
  for (const auto& change : result.changes) changes.push_back(encodedValue(change));
  JSONValue::Array undo;
  for (const auto& step : result.undo) undo.push_back(encodedValue(step));
  return JSONValue::object({{"digest", result.digest},
                            {"detail", result.detail ? JSONValue(*result.detail) : JSONValue()},
                            {"data", result.data.value_or(JSONValue())},
                            {"count", result.count ? JSONValue(*result.count) : JSONValue()},
                            {"changes", std::move(changes)},
                            {"undo", std::move(undo)},
                            {"rich", result.rich ? encodedValue(*result.rich) : JSONValue()}});
}

}  // namespace

int runTool(Arguments arguments) {
  if (arguments.empty() || arguments.front().starts_with("--")) return usage("it needs the name of a tool");
  const std::string name(arguments.front());
  std::string home;
  std::optional<std::vector<std::string>> roots;
  std::optional<Scope::Trash> trash;
  std::optional<std::string> apps;
  std::optional<std::string> processes;
  JSONValue::Object values;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view option = arguments[i];
    if (option != "--home" && option != "--roots" && option != "--args" && option != "--trash" && option != "--apps" &&
        option != "--processes") {
      return usage("\"" + std::string(option) + "\" is not an option it takes");
    }
    if (i + 1 == arguments.size()) return usage(std::string(option) + " needs a value");
    const std::string_view value = arguments[++i];
    if (option == "--home") {
      home = absolutePath(value);
    } else if (option == "--roots") {
      roots = listOf(value);
    } else if (option == "--apps") {
      apps = absolutePath(value);
    } else if (option == "--processes") {
      processes = absolutePath(value);
    } else if (option == "--trash") {
      trash = trashOption(value);
      if (!trash) return usage("--trash takes only \"system\", the person's own Trash");
    } else {
      JSONValue parsed;
      try {
        parsed = JSONValue::parse(value);
      } catch (const std::exception& error) {
        return usage("--args is not JSON: " + std::string(error.what()));
      }
      if (!parsed.objectValue()) return usage("--args must be a JSON object of arguments by name");
      values = *parsed.objectValue();
    }
  }
  if (const auto problem = homeProblem(home)) return usage(*problem);

  std::optional<live::OstrinLive> assembled;
  try {
    assembled.emplace(harnessLive(home, roots, trash, std::make_shared<AbsentModelClient>(AgentAvailability::unavailable),
                                  harnessWorkspace(home, apps), std::nullopt,
                                  processes ? MadeUpProcesses::read(*processes) : nullptr));
  } catch (const std::exception& problem) {
    std::string sentence = problem.what();
    if (sentence.ends_with('.')) sentence.pop_back();
    return usage(sentence);
  }
  std::shared_ptr<Tool> chosen;
  for (const auto& tool : assembled->tools) {
    if (tool->spec().name == name) chosen = tool;
  }
  if (!chosen) return usage("this copy has no tool named \"" + name + "\"");
  const Scope& scope = assembled->scope;

  const ToolContext context(UUID::random(), scope);
  std::stop_source stop;
  try {
    const ToolResult result = chosen->run(ToolCall{name, values}, context, stop.get_token());
    std::cout << resultJSON(result).jsonText() << "\n";
    return 0;
  } catch (const ToolFailure& failure) {
    std::cout << JSONValue::object({{"kind", std::string(toString(failure.kind))}, {"message", failure.message}})
                     .jsonText()
              << "\n";
    return 1;
  }
}

}  // namespace ostrin::dev
