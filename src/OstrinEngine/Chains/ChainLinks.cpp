// The facts of a chain's links and their steps: what a file plan makes and
// the folder that holds it, the words that name a link, the steps a link
// runs, and the compiler that reads each kind of clause.

#include "OstrinEngine/Chains/Chain.hpp"

#include "OstrinEngine/CompiledRun/CompiledSteps.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

const std::string* textArgument(const Compiled& step, std::string_view name) {
  const auto found = step.call.arguments.find(std::string(name));
  return found == step.call.arguments.end() ? nullptr : found->second.stringValue();
}

std::vector<std::string> madeFolders(const FilePlan& plan) {
  std::vector<std::string> folders;
  for (const auto& step : plan.compiled) {
    if (step.tool->spec().name != "make_folder") continue;
    if (const auto* path = textArgument(step, "path")) folders.push_back(*path);
  }
  return folders;
}

std::string extensionOf(std::string_view name) {
  const std::string last = ScopePlaces::lastComponentOf(name);
  const auto dot = last.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : last.substr(dot + 1);
}

}  // namespace

std::vector<std::string> madePaths(const FilePlan& plan) {
  std::vector<std::string> made;
  for (const auto& step : plan.compiled) {
    const std::string name = step.tool->spec().name;
    if (name == "move_files" || name == "copy_files") {
      const auto* folder = textArgument(step, "to_folder");
      const auto paths = step.call.arguments.find("paths");
      if (paths == step.call.arguments.end() || !paths->second.arrayValue()) continue;
      for (const auto& value : *paths->second.arrayValue()) {
        const auto* path = value.stringValue();
        if (!path) continue;
        if (name == "move_files") std::erase(made, *path);
        made.push_back((folder ? *folder : std::string()) + "/" + ScopePlaces::lastComponentOf(*path));
      }
    } else if (name == "rename_item") {
      const auto* path = textArgument(step, "path");
      const auto* newName = textArgument(step, "new_name");
      if (!path || !newName) continue;
      std::string renamed = *newName;
      const std::string extension = extensionOf(*path);
      if (!extension.empty() && extensionOf(renamed).empty()) renamed += "." + extension;
      std::erase(made, *path);
      made.push_back(parentPath(*path) + "/" + renamed);
    } else if (name == "write_text_file" || name == "write_document") {
      if (const auto* path = textArgument(step, "path")) made.push_back(*path);
    }
  }
  return made.empty() ? madeFolders(plan) : made;
}

std::optional<std::string> madeContainer(const FilePlan& plan) {
  const auto folders = madeFolders(plan);
  if (folders.empty()) return std::nullopt;
  const std::string& candidate = folders.back();
  const auto made = madePaths(plan);
  if (made.empty()) return std::nullopt;
  const bool inside = std::all_of(made.begin(), made.end(), [&](const std::string& path) {
    return parentPath(path) == candidate;
  });
  return inside ? std::optional(candidate) : std::nullopt;
}

std::string linkTitle(const Link& link) {
  if (const auto* files = std::get_if<Link::Files>(&link.body)) {
    if (files->plan->compiled.empty()) return link.clause.text;
    const Compiled& first = files->plan->compiled.front();
    return stepSentence(first.call.arguments, first.tool->spec(), first.expected.value_or(std::vector<Change>{}));
  }
  if (const auto* zip = std::get_if<Link::Zip>(&link.body))
    return "make " + ScopePlaces::lastComponentOf(zip->plan.target);
  const auto& compiled = std::get<Link::ByCompiler>(link.body).compilation;
  if (!compiled.approach.empty()) return compiled.approach;
  if (!compiled.steps.empty()) return compiled.steps.front().sentence;
  return link.clause.text;
}

std::vector<ChainStep> chainSteps(const RunDriver& driver, const Link& link) {
  std::vector<ChainStep> steps;
  if (const auto* files = std::get_if<Link::Files>(&link.body)) {
    for (const auto& step : files->plan->compiled) steps.push_back({0, step, std::nullopt, step.tool});
  } else if (const auto* zip = std::get_if<Link::Zip>(&link.body)) {
    steps.push_back({0, zip->plan.step, std::nullopt, zip->plan.step.tool});
  } else {
    for (const auto& step : std::get<Link::ByCompiler>(link.body).compilation.steps) {
      if (const auto tool = driver.parts.tool(step.call.tool)) steps.push_back({0, std::nullopt, step, tool});
    }
  }
  return steps;
}

std::shared_ptr<RequestCompiler> chainCompiler(const RunDriver& driver, ChainWords::Kind kind) {
  using Kind = ChainWords::Kind;
  for (const auto& compiler : driver.parts.compilers) {
    switch (kind) {
      case Kind::mail:
      case Kind::notes:
        if (compiler->domain() == "mail") return compiler;
        break;
      case Kind::reminders:
      case Kind::calendar:
        if (compiler->domain() == "calendar") return compiler;
        break;
      case Kind::settings:
        if (compiler->intent() == "change_setting") return compiler;
        break;
      case Kind::storage:
        if (compiler->domain() == "storage") return compiler;
        break;
      case Kind::load:
        if (compiler->intent() == "balance_load") return compiler;
        break;
      case Kind::files:
      case Kind::zip:
        return nullptr;
    }
  }
  return nullptr;
}

PlanStep chainPlanStep(const ChainStep& step, std::int64_t base, std::int64_t position) {
  const ToolSpec spec = step.tool->spec();
  const std::string sentence =
      step.compiled ? step.compiled->sentence
                    : stepSentence(step.file->call.arguments, spec, step.file->expected.value_or(std::vector<Change>{}));
  const RiskTier tier = step.compiled ? effectiveTier(spec.tier, *step.compiled) : spec.tier;
  return PlanStep{base + position, spec.name, spec.domain, sentence, tier};
}

std::vector<Change> withoutChainPlaceholders(const std::vector<Change>& changes) {
  std::vector<Change> kept;
  std::copy_if(changes.begin(), changes.end(), std::back_inserter(kept),
               [](const Change& change) { return !change.path.starts_with("chain:"); });
  return kept;
}

std::vector<std::string> argumentPaths(const JSONValue::Object& arguments) {
  std::vector<std::string> paths;
  const auto take = [&](const JSONValue& value) {
    if (const auto* text = value.stringValue(); text && text->starts_with("/")) paths.push_back(*text);
  };
  for (const auto& [name, value] : arguments) {
    if (const auto* list = value.arrayValue()) {
      for (const auto& element : *list) take(element);
    } else {
      take(value);
    }
  }
  return paths;
}

}  // namespace ostrin::engine
