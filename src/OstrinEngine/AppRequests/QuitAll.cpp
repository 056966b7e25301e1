#include "OstrinEngine/AppRequests/AppRequests.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/Apps/AppLookup.hpp"
#include "OstrinTools/Apps/AppMatching.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"

#include <unistd.h>

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

using tools::MacApp;
using tools::AppRequests::Match;

std::string commaJoined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// The kept name as said, its first letter made a capital when it is all
// lower case.
std::string shownKeptName(const std::string& name) {
  if (lowercased(name) != name || name.empty()) return name;
  std::string shown = name;
  if (shown.front() >= 'a' && shown.front() <= 'z') shown.front() = static_cast<char>(shown.front() - 'a' + 'A');
  return shown;
}

JSONValue notesMemo(const std::vector<std::string>& notes) {
  JSONValue::Array memo;
  for (const auto& note : notes) memo.emplace_back(note);
  return JSONValue(std::move(memo));
}

}  // namespace

std::vector<std::string> AppRequests::namesOf(const std::vector<MacApp>& apps) {
  std::vector<std::string> names;
  for (const auto& app : apps) names.push_back(app.name);
  return names;
}

std::vector<std::string> AppRequests::distinctNames(const std::vector<std::string>& names) {
  std::set<std::string> seen;
  std::vector<std::string> out;
  for (const auto& name : names) {
    if (seen.insert(tools::Arguments::foldedName(name)).second) out.push_back(name);
  }
  return out;
}

Compilation AppRequests::compileQuitAll(const std::vector<std::string>& kept, std::string_view request,
                                        const std::set<std::string, std::less<>>& toolNames,
                                        tools::MacWorkspace& workspace) {
  if (!toolNames.contains("quit_apps")) {
    return Compilation::finished("Quitting apps is not part of this copy of Ostrin.", Compilation::Ending::unable);
  }
  const auto running = workspace.runningApps();
  std::vector<MacApp> keptApps;
  std::vector<std::string> notes;
  for (const auto& name : kept) {
    const Match match = tools::AppRequests::match(name, running, true);
    if (match.kind != Match::Kind::none) {
      keptApps.insert(keptApps.end(), match.apps.begin(), match.apps.end());
      continue;
    }
    const Match installed = tools::AppRequests::match(name, workspace.installedApps(), true);
    if (installed.kind == Match::Kind::one) {
      notes.push_back(installed.apps.front().name + " isn't open.");
      continue;
    }
    // A kept name that matches nothing may mean an open app under another
    // name: quitting everything else could quit the very app the person
    // wanted kept, so ask instead.
    FollowUp question;
    question.question = "I couldn't find an app called \u201C" + shownKeptName(name) +
                        "\u201D on this Mac, so nothing was quit. Which app should stay open?";
    question.request = std::string(request);
    question.joins.push_back(FollowUp::Join{"name", "", {}, name});
    return Compilation::asking(std::move(question));
  }

  const auto self = static_cast<std::int32_t>(::getpid());
  std::set<std::string> keptFolded;
  for (const auto& app : keptApps) keptFolded.insert(tools::Arguments::foldedName(app.name));
  std::vector<MacApp> toQuit;
  for (const auto& app : running) {
    const std::string identifier = app.bundleIdentifier ? lowercased(*app.bundleIdentifier) : "";
    if (app.processIdentifier == self || (app.bundleIdentifier && identifier == tools::ownAppIdentifier) ||
        (app.bundleIdentifier && tools::systemAppIdentifiers().contains(identifier)) ||
        keptFolded.contains(tools::Arguments::foldedName(app.name))) {
      continue;
    }
    toQuit.push_back(app);
  }
  const auto quitNames = distinctNames(namesOf(toQuit));
  const auto keptShown = distinctNames(namesOf(keptApps));
  if (quitNames.empty()) {
    auto staying = keptShown;
    staying.push_back("Finder");
    staying.push_back("Ostrin");
    std::string said = "Nothing to quit: only " + tools::joinedNames(staying) + " are open.";
    for (const auto& note : notes) said += " " + note;
    return Compilation::finished(std::move(said), Compilation::Ending::answered);
  }
  std::string reason =
      "Each app quits the way its own Quit command does, so one with unsaved work asks you about it first.";
  reason += keptShown.empty() ? " Finder and Ostrin stay open."
                              : " " + tools::joinedNames(keptShown) + ", Finder and Ostrin stay open.";
  const bool one = quitNames.size() == 1;
  const std::string count = std::to_string(quitNames.size());
  const std::string sentence =
      one ? "Quit " + quitNames.front() : "Quit " + count + " apps: " + tools::joinedNames(quitNames);
  JSONValue::Array names;
  for (const auto& name : quitNames) names.emplace_back(name);
  CompiledStep step;
  step.call = ToolCall{"quit_apps", {{"apps", JSONValue(std::move(names))}}};
  step.sentence = sentence;
  step.reason = reason;
  step.confirm = one ? "Quit " + quitNames.front() : "Quit " + count + " Apps";
  std::vector<Chip> chips{Chip{"Quit", commaJoined(quitNames)}};
  if (!keptShown.empty()) chips.push_back(Chip{"Stay open", commaJoined(keptShown)});
  Compilation compilation;
  compilation.approach = sentence;
  compilation.steps = {std::move(step)};
  compilation.ending = Compilation::Ending::answered;
  compilation.chips = std::move(chips);
  compilation.memo = notesMemo(notes);
  return compilation;
}

}  // namespace ostrin::engine
