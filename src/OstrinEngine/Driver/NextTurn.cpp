// What a run leaves for the next request to point at (its files, photos and
// apps), and the undo of the previous request when the next one asks for it.

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Personal/PhotoReferences.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

constexpr std::size_t kept = 500;

// The first line of the words holds "them", "it", "those", "these" or "both".
bool pointsBack(const std::string& message) {
  const auto words = RequestWords::words(RequestWords::firstLine(message));
  return std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return word == "them" || word == "it" || word == "those" || word == "these" || word == "both";
  });
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return lowercased(text.substr(text.size() - ending.size())) == ending;
}

// "A", "A and B", "A, B and C".
std::string wordingList(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string endingWithFullStop(const std::string& text) {
  return text.ends_with('.') ? text : text + ".";
}

}  // namespace

std::vector<std::string> RunDriver::turnFiles() const {
  const auto& base = namedFiles();
  std::vector<std::string> files = base;
  files.insert(files.end(), seenFiles.begin(), seenFiles.end());
  for (const auto& change : changes) {
    switch (change.kind) {
      case Change::Kind::created:
        if (change.isFolder == true) break;
        if (!base.empty() && endsWithIgnoringCase(change.path, ".zip")) break;
        files.push_back(change.path);
        break;
      case Change::Kind::moved:
      case Change::Kind::renamed:
      case Change::Kind::copied:
      case Change::Kind::opened:
        files.push_back(change.path);
        break;
      case Change::Kind::trashed:
      case Change::Kind::modified:
      case Change::Kind::launched:
      case Change::Kind::quit:
      case Change::Kind::setting:
      case Change::Kind::sent:
      case Change::Kind::deleted:
      case Change::Kind::acted:
        break;
    }
  }
  if (files.empty() && previous && !previous->files.empty() && pointsBack(message)) files = previous->files;

  // Each path once, where it was last seen, if it is still there.
  std::vector<std::string> distinct;
  std::set<std::string> seen;
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    if (seen.insert(*it).second && parts.world && parts.world->exists(*it)) distinct.push_back(*it);
  }
  std::reverse(distinct.begin(), distinct.end());
  if (distinct.size() > kept) distinct.erase(distinct.begin(), distinct.end() - static_cast<std::ptrdiff_t>(kept));
  return distinct;
}

std::vector<std::string> RunDriver::turnPhotos() const {
  const auto photos = EarlierResult::recordsOfKind("photos", earlier);
  std::vector<std::string> ids;
  if (!photos.empty()) {
    for (const auto& item : photos.back().first.items) {
      const JSONValue* id = item.member("id");
      if (id && id->stringValue()) ids.push_back(*id->stringValue());
    }
  }
  if (!ids.empty()) {
    std::string name = "Photos";
    const auto names = EarlierResult::recordsOfKind("photos-name", earlier);
    if (!names.empty() && !names.back().first.items.empty() && names.back().first.items.front().stringValue()) {
      name = *names.back().first.items.front().stringValue();
    }
    if (ids.size() > kept) ids.resize(kept);
    return PhotoReferences::lines(ids, name);
  }
  const auto parsed = PhotoReferences::parse(request);
  if (!parsed.ids.empty()) return PhotoReferences::lines(parsed.ids, parsed.name.value_or("Photos"));
  if (previous && !previous->photos.empty() && changes.empty() && earlier.empty() && pointsBack(message)) {
    return previous->photos;
  }
  return {};
}

std::vector<std::string> RunDriver::turnApps() const {
  std::vector<std::string> apps;
  for (const auto& change : changes) {
    if (change.kind != Change::Kind::launched && change.kind != Change::Kind::quit) continue;
    std::string name = ScopePlaces::lastComponentOf(change.path);
    if (endsWithIgnoringCase(name, ".app")) name.resize(name.size() - 4);
    apps.push_back(std::move(name));
  }
  return apps;
}

Outcome RunDriver::undoLastRequest(const TurnContext& last) {
  enterPhase(Phase::act, Lane::door);
  if (!last.canUndo) {
    say("There's nothing from the last request to put back: it changed nothing that undo can bring back.");
    return Outcome::answered;
  }
  std::vector<Change> putBack;
  try {
    putBack = undoing(last.run);
  } catch (const UndoError& error) {
    say(error.description().empty() ? "Nothing was put back." : error.description());
    return error.restored().empty() ? Outcome::failed : Outcome::partial;
  } catch (const std::exception& error) {
    say("Nothing was put back: " + std::string(error.what()));
    return Outcome::failed;
  }

  if (putBack.empty()) {
    say("There was nothing left to put back.");
    return Outcome::answered;
  }
  const auto all = [&](const auto& test) { return std::all_of(putBack.begin(), putBack.end(), test); };
  if (all([](const Change& change) { return change.kind == Change::Kind::setting; })) {
    std::string text;
    for (const auto& change : putBack) text += (text.empty() ? "" : " ") + endingWithFullStop(change.summary);
    if (putBack.size() > 1) text += " Everything the last request changed is as it was.";
    const bool balanced = std::any_of(putBack.begin(), putBack.end(),
                                      [](const Change& change) { return change.path == "system:balance"; });
    if (balanced && !last.apps.empty()) {
      const auto& apps = last.apps;
      const std::string title = apps.size() <= 2 ? "Reopen " + wordingList(apps)
                                                 : "Reopen " + std::to_string(apps.size()) + " Apps";
      offer = ReplyOffer{title, "open " + wordingList(apps), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    }
    say(text);
    return Outcome::answered;
  }
  if (all([](const Change& change) { return change.item && change.item->domain == "photos"; })) {
    std::string text;
    for (const auto& change : putBack) text += (text.empty() ? "" : " ") + endingWithFullStop(change.summary);
    say(text);
    return Outcome::answered;
  }
  const auto folders = std::count_if(putBack.begin(), putBack.end(), [](const Change& change) {
    return change.kind == Change::Kind::trashed && change.isFolder == true;
  });
  const auto items = static_cast<std::ptrdiff_t>(putBack.size()) - folders;
  std::string text;
  if (items > 0) text = "Put back " + (items == 1 ? std::string("1 item") : std::to_string(items) + " items");
  if (folders > 0) {
    text += text.empty() ? "Removed" : " and removed";
    text += " the " + (folders == 1 ? std::string("folder") : std::to_string(folders) + " folders") + " it made";
  }
  say(text + ". Everything the last request changed is as it was.");
  return Outcome::answered;
}

}  // namespace ostrin::engine
