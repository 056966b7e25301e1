#include "OstrinEngine/AppRequests/AppRequests.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/WordForms.hpp"
#include "OstrinTools/Apps/AppLookup.hpp"
#include "OstrinTools/Apps/AppMatching.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <unistd.h>

#include <algorithm>

namespace ostrin::engine {
namespace {

using tools::MacApp;
using tools::AppRequests::Match;

std::vector<MacApp> runningThenInstalled(tools::MacWorkspace& workspace) {
  auto apps = workspace.runningApps();
  for (auto& app : workspace.installedApps()) apps.push_back(std::move(app));
  return apps;
}

std::string appArgument(const CompiledStep& step) {
  const auto found = step.call.arguments.find("app");
  if (found == step.call.arguments.end() || !found->second.stringValue()) return {};
  return *found->second.stringValue();
}

CompiledStep appStep(std::string_view tool, const std::string& name, std::string sentence) {
  CompiledStep step;
  step.call = ToolCall{std::string(tool), {{"app", name}}};
  step.sentence = std::move(sentence);
  return step;
}

FollowUp whichOne(const std::vector<MacApp>& apps, const std::string& spoken, std::string_view request) {
  FollowUp question;
  question.question = "Which one: " + orList(AppRequests::namesOf(apps)) + "?";
  question.request = std::string(request);
  const std::string spokenFolded = tools::Arguments::foldedName(spoken);
  for (const auto& app : apps) {
    FollowUp::Option option;
    option.label = app.name;
    option.words.push_back(tools::Arguments::foldedName(app.name));
    for (const auto& word : letterWords(lowercased(app.name))) {
      if (characterCount(word) >= 3 && word != spokenFolded) option.words.push_back(word);
    }
    option.replacing = spoken;
    option.with = app.name;
    question.options.push_back(std::move(option));
  }
  return question;
}

}  // namespace

AppRequests::AppRequests(std::shared_ptr<tools::MacWorkspace> workspace, FileCheck isFile)
    : workspace_(std::move(workspace)), isFile_(std::move(isFile)) {}

AppRequests::~AppRequests() = default;

AppRequests::FileCheck AppRequests::itemsDirectlyIn(std::vector<std::string> folders) {
  return [folders = std::move(folders)](std::string_view name) {
    const std::string wanted = lowercased(name);
    for (const auto& folder : folders) {
      for (const auto& entry : platform::folderEntries(folder).value_or(std::vector<std::string>())) {
        const std::string lower = lowercased(entry);
        const auto dot = lower.rfind('.');
        if (lower == wanted || (dot != std::string::npos && dot > 0 && lower.substr(0, dot) == wanted)) return true;
      }
    }
    return false;
  };
}

bool AppRequests::claims(std::string_view request, std::string_view, std::stop_token stop) {
  return readAlone(request, stop);
}

bool AppRequests::readAlone(std::string_view request, std::stop_token) {
  const auto reading = read(request);
  if (!reading) return false;
  if (reading->act != Act::open && reading->act != Act::quit) return true;
  const auto apps = runningThenInstalled(*workspace_);
  for (const auto& name : reading->names) {
    if (tools::AppRequests::match(name, apps, !reading->isBare).kind != Match::Kind::none) continue;
    if (!reading->isAppVerb) return false;
    if (isFile_(name)) return false;
  }
  return true;
}

Compilation AppRequests::compile(std::string_view request, const std::set<std::string, std::less<>>& tools,
                                 TypedAsking&, std::stop_token) {
  const auto reading = read(request);
  if (!reading) return Compilation::notMineValue();
  switch (reading->act) {
    case Act::quitAll:
      return compileQuitAll(reading->except, request, tools, *workspace_);
    case Act::installed:
      return installedAnswer(workspace_->installedApps());
    case Act::list: {
      if (!tools.contains("list_running_apps")) {
        return Compilation::finished("Seeing which apps are open is not part of this copy of Ostrin.",
                                     Compilation::Ending::unable);
      }
      Compilation compilation;
      compilation.approach = "See which apps are open";
      CompiledStep step;
      step.call = ToolCall{"list_running_apps", {}};
      step.sentence = "See which apps are open";
      compilation.steps.push_back(std::move(step));
      return compilation;
    }
    case Act::open:
      if (!tools.contains("open_app")) {
        return Compilation::finished("Opening apps is not part of this copy of Ostrin.", Compilation::Ending::unable);
      }
      return compileNamed(*reading, request);
    case Act::quit:
      if (!tools.contains("quit_app")) {
        return Compilation::finished("Quitting apps is not part of this copy of Ostrin.", Compilation::Ending::unable);
      }
      return compileNamed(*reading, request);
  }
  return Compilation::notMineValue();
}

Compilation AppRequests::compileNamed(const Reading& reading, std::string_view request) {
  const bool opens = reading.act == Act::open;
  const auto candidates = opens ? runningThenInstalled(*workspace_) : workspace_->runningApps();
  const auto self = static_cast<std::int32_t>(::getpid());
  std::vector<CompiledStep> steps;
  std::vector<std::string> notes;
  const auto taken = [&](const std::string& name) {
    return std::any_of(steps.begin(), steps.end(), [&](const CompiledStep& step) { return appArgument(step) == name; });
  };
  for (const auto& name : reading.names) {
    const Match match = tools::AppRequests::match(name, candidates, !reading.isBare);
    switch (match.kind) {
      case Match::Kind::one: {
        const MacApp& app = match.apps.front();
        if (app.processIdentifier == self) {
          notes.push_back(opens ? "I'm Ostrin, and I'm already open."
                                : "I'm Ostrin, so I don't quit myself: use Quit Ostrin in its menu.");
        } else if (!taken(app.name)) {
          const std::string sentence = !opens                ? "Quit " + app.name
                                       : app.processIdentifier ? "Bring " + app.name + " to the front"
                                                               : "Open " + app.name;
          steps.push_back(appStep(opens ? "open_app" : "quit_app", app.name, sentence));
        }
        break;
      }
      case Match::Kind::several:
        return Compilation::asking(whichOne(match.apps, name, request));
      case Match::Kind::none: {
        // Only installed apps are offered a second time: a program found
        // elsewhere on disk is never started.
        const Match second = opens ? tools::AppRequests::match(name, workspace_->findApps(name), true)
                                   : tools::AppRequests::match(name, runningThenInstalled(*workspace_), true);
        if (second.kind == Match::Kind::one) {
          const MacApp& app = second.apps.front();
          if (opens) {
            steps.push_back(appStep("open_app", app.name, "Open " + app.name));
          } else {
            notes.push_back(app.name + " isn't open.");
          }
          break;
        }
        if (reading.isBare && letterWords(lowercased(name)).size() >= 2) return Compilation::notMineValue();
        notes.push_back("I couldn't find an app called \u201C" + displayName(name, request) + "\u201D on this Mac.");
        break;
      }
    }
  }
  if (steps.empty()) {
    std::string said;
    for (const auto& note : notes) said += (said.empty() ? "" : " ") + note;
    return Compilation::finished(std::move(said), Compilation::Ending::answered);
  }
  std::vector<std::string> names;
  for (const auto& step : steps) names.push_back(appArgument(step));
  std::string listed;
  for (const auto& name : names) listed += (listed.empty() ? "" : ", ") + name;
  JSONValue::Array memo;
  for (const auto& note : notes) memo.emplace_back(note);
  Compilation compilation;
  compilation.approach = (opens ? "Open " : "Quit ") + tools::joinedNames(names);
  compilation.steps = std::move(steps);
  compilation.chips = {Chip{"App", listed}};
  compilation.memo = JSONValue(std::move(memo));
  return compilation;
}

Compilation AppRequests::installedAnswer(const std::vector<MacApp>& installed) {
  if (installed.empty()) {
    return Compilation::finished("I couldn't find any apps in this Mac's Applications folders.",
                                 Compilation::Ending::answered);
  }
  std::vector<std::string> added;
  std::vector<std::string> system;
  for (const auto& app : installed) (app.isSystem ? system : added).push_back(app.name);
  added = distinctNames(added);
  std::stable_sort(added.begin(), added.end(), [](const std::string& a, const std::string& b) {
    return tools::Arguments::foldedName(a) < tools::Arguments::foldedName(b);
  });
  const std::size_t builtIn = distinctNames(system).size();
  std::string said = "You have " + std::to_string(added.size() + builtIn) + " apps.";
  if (!added.empty()) {
    std::string list;
    if (added.size() > 12) {
      for (std::size_t i = 0; i < 10; ++i) list += (i > 0 ? ", " : "") + added[i];
      list += " and " + std::to_string(added.size() - 10) + " more";
    } else {
      list = tools::joinedNames(added);
    }
    said += " You added " + list + (builtIn != 0 ? ", and " + std::to_string(builtIn) + " came with macOS." : ".");
  }
  return Compilation::finished(std::move(said), Compilation::Ending::answered);
}

std::string AppRequests::follow(const Compilation& compilation, const std::vector<StepOutcome>& outcomes,
                                std::stop_token) {
  std::vector<std::string> texts;
  for (const auto& outcome : outcomes) {
    switch (outcome.state) {
      case StepOutcome::State::done:
        if (outcome.result) texts.push_back(outcome.result->digest);
        break;
      case StepOutcome::State::failed:
        if (outcome.note) texts.push_back(*outcome.note);
        break;
      case StepOutcome::State::skipped:
        break;
    }
  }
  if (const auto* memo = compilation.memo.arrayValue()) {
    for (const auto& element : *memo) {
      if (const auto* note = element.stringValue()) texts.push_back(*note);
    }
  }
  std::string reply;
  for (const auto& text : texts) reply += (reply.empty() ? "" : " ") + text;
  return reply;
}

}  // namespace ostrin::engine
