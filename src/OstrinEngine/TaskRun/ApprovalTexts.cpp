#include "OstrinEngine/TaskRun/ApprovalTexts.hpp"

#include "OstrinEngine/TaskRun/ChangeWording.hpp"
#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

using K = Change::Kind;

std::string trimmedQuestion(std::string_view text) {
  while (!text.empty() && (text.front() == '.' || text.front() == ' ')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.remove_suffix(1);
  return std::string(text) + "?";
}

bool all(const std::vector<Change>& changes, K kind) {
  return std::all_of(changes.begin(), changes.end(), [&](const Change& change) { return change.kind == kind; });
}

bool some(const std::vector<Change>& changes, K kind) {
  return std::any_of(changes.begin(), changes.end(), [&](const Change& change) { return change.kind == kind; });
}

bool allAbsolute(const std::vector<Change>& changes) {
  return std::all_of(changes.begin(), changes.end(), [](const Change& change) { return change.path.starts_with('/'); });
}

std::string counted(std::int64_t number, const char* one, const char* many, const Locale& locale) {
  return number == 1 ? std::string("1 ") + one : wholeNumberText(number, locale) + " " + many;
}

}  // namespace

std::string approvalTitle(const ToolSpec& spec, const std::vector<Change>& changes, const Locale& locale) {
  if (spec.tier == RiskTier::outward || some(changes, K::sent)) return "Send this off your Mac?";
  if (changes.size() == 1) return trimmedQuestion(changes[0].summary);
  if (changes.empty()) return trimmedQuestion(spec.title);
  const auto n = static_cast<std::int64_t>(changes.size());
  const std::string count = itemCountText(n, locale);
  if (all(changes, K::deleted)) return "Delete " + count + " for good?";
  if (all(changes, K::trashed)) return allAbsolute(changes) ? "Move " + count + " to the Trash?" : "Delete " + count + "?";
  if (all(changes, K::quit)) return "Quit " + wholeNumberText(n, locale) + " apps?";
  if (all(changes, K::copied)) return "Copy " + count + destinationPhrase(changes) + "?";
  if (all(changes, K::moved)) return "Move " + count + destinationPhrase(changes) + "?";
  if (all(changes, K::renamed)) return "Rename " + count + "?";
  if (some(changes, K::deleted)) {
    return spec.title + ": " + count + ", " + wholeNumberText(changeCount(K::deleted, changes), locale) +
           " of them deleted for good?";
  }
  return spec.title + ": " + count + "?";
}

std::string approvalText(const ToolSpec& spec, const std::vector<Change>& changes, const Locale& locale) {
  const auto n = static_cast<std::int64_t>(changes.size());
  const std::int64_t deleted = changeCount(K::deleted, changes);
  if (deleted > 0 && deleted < n) {
    return "Delete " + counted(deleted, "item", "items", locale) + " for good and make " +
           counted(n - deleted, "other change", "other changes", locale);
  }
  if (deleted == 0) {
    if (spec.tier == RiskTier::outward) return "Send";
    if (changes.empty()) return "Continue";
    if (some(changes, K::sent)) return "Send";
  }
  const K kind = changes.front().kind;
  if (!all(changes, kind)) return "Continue";
  std::string verb;
  std::string ending;
  switch (kind) {
    case K::created:
      verb = "Create";
      break;
    case K::moved:
      verb = "Move";
      break;
    case K::renamed:
      verb = "Rename";
      break;
    case K::copied:
      verb = "Copy";
      break;
    case K::trashed:
      verb = allAbsolute(changes) ? "Move" : "Delete";
      if (allAbsolute(changes)) ending = " to the Trash";
      break;
    case K::modified:
    case K::setting:
      verb = "Change";
      break;
    case K::opened:
    case K::launched:
      verb = "Open";
      break;
    case K::quit:
      verb = "Quit";
      break;
    case K::deleted:
      verb = "Delete";
      ending = " for good";
      break;
    case K::sent:
      verb = "Send";
      break;
    case K::acted:
      verb = "Continue";
      break;
  }
  if (n == 1) {
    const Change& change = changes.front();
    const bool fromItsOrigin = (kind == K::moved || kind == K::renamed || kind == K::copied) && change.from;
    std::string name = ScopePlaces::lastComponentOf(fromItsOrigin ? *change.from : change.path);
    if (lowercased(name).ends_with(".app")) name.resize(name.size() - 4);
    if (!name.empty() && characterCount(name) < 29) return verb + " " + name + ending;
    return verb + " 1 item" + ending;
  }
  const bool apps = kind == K::launched || kind == K::quit;
  return verb + " " + wholeNumberText(n, locale) + (apps ? " apps" : " items") + ending;
}

bool allUndoableKinds(const std::vector<Change>& changes) {
  if (changes.empty()) return false;
  return std::all_of(changes.begin(), changes.end(), [](const Change& change) {
    switch (change.kind) {
      case K::created:
      case K::moved:
      case K::renamed:
      case K::copied:
      case K::trashed:
      case K::setting:
        return true;
      case K::modified:
      case K::opened:
      case K::launched:
      case K::quit:
      case K::sent:
      case K::deleted:
      case K::acted:
        return false;
    }
    return false;
  });
}

std::optional<std::string> typedWordsCheck(const std::vector<Grounding::Stray>& changeStrays,
                                           const std::vector<std::string>& addressStrays,
                                           const std::vector<Change>& changes, bool grave) {
  using What = Grounding::Stray::What;
  const auto items = std::count_if(changeStrays.begin(), changeStrays.end(),
                                   [](const auto& stray) { return stray.what == What::item; });
  const bool titleNamesAll = grave && static_cast<std::size_t>(items) >= changes.size() &&
                             static_cast<std::size_t>(items) == changeStrays.size();
  std::vector<std::string> parts;
  if (!titleNamesAll) {
    if (auto note = Grounding::previewNotes(changeStrays)) parts.push_back(std::move(*note));
  }
  if (!addressStrays.empty()) {
    std::string list;
    for (std::size_t i = 0; i < std::min<std::size_t>(addressStrays.size(), 2); ++i) {
      const CharacterText address{addressStrays[i]};
      const std::string shown =
          address.count() > 120 ? std::string(address.prefix(120)) + " \u2026(cut)" : addressStrays[i];
      list += (i > 0 ? ", " : "") + shown;
    }
    if (addressStrays.size() >= 3) list += ", and " + std::to_string(addressStrays.size() - 2) + " more";
    parts.push_back("The text holds " + std::string(addressStrays.size() == 1 ? "a web address" : "web addresses") +
                    " you did not type: " + list + ".");
  }
  if (parts.empty()) return std::nullopt;
  std::string reason;
  for (const auto& part : parts) reason += (reason.empty() ? "" : " ") + part;
  return reason;
}

std::string planChangesQuestion(const std::vector<Change>& changes, const ToolSpec& spec, const Locale& locale) {
  struct Group {
    const char* verb;
    const char* one;
    const char* many;
    const char* ending;
    std::int64_t count = 0;
  };
  Group groups[] = {
      {"make", "folder", "folders", ""},  {"make", "file", "files", ""},     {"move", "item", "items", ""},
      {"copy", "item", "items", ""},      {"rename", "item", "items", ""},   {"move", "item", "items", " to the Trash"},
      {"delete", "item", "items", ""},    {"delete", "item", "items", " for good"},
  };
  for (const auto& change : changes) {
    switch (change.kind) {
      case K::created:
        ++groups[change.isFolder == true ? 0 : 1].count;
        break;
      case K::moved:
        ++groups[2].count;
        break;
      case K::copied:
        ++groups[3].count;
        break;
      case K::renamed:
        ++groups[4].count;
        break;
      case K::trashed:
        ++groups[change.path.starts_with('/') ? 5 : 6].count;
        break;
      case K::deleted:
        ++groups[7].count;
        break;
      case K::modified:
      case K::opened:
      case K::launched:
      case K::quit:
      case K::setting:
      case K::sent:
      case K::acted:
        break;
    }
  }
  std::vector<std::string> pieces;
  for (const auto& group : groups) {
    if (group.count == 0) continue;
    pieces.push_back(std::string(group.verb) + " " + wholeNumberText(group.count, locale) + " " +
                     (group.count == 1 ? group.one : group.many) + group.ending);
  }
  if (pieces.size() < 2) return approvalTitle(spec, changes, locale);
  std::string question;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) question += (i > 0 ? ", " : "") + pieces[i];
  question += " and " + pieces.back();
  question[0] = static_cast<char>(question[0] - 'a' + 'A');
  return question + "?";
}

ApprovalRequest webConsentRequest(const ToolSpec& spec, const JSONValue::Object& arguments, std::int64_t step) {
  std::string words;
  for (const auto& parameter : spec.parameters) {
    if (!parameter.leavesDevice) continue;
    const auto found = arguments.find(parameter.name);
    if (found == arguments.end()) continue;
    words += (words.empty() ? "" : " ") + valueText(found->second);
  }
  std::vector<Outbound> outbound = outboundOf(arguments, spec);
  std::string summary;
  if (spec.source) {
    summary = consentSentence(words, *spec.source);
  } else if (const auto host = opensGivenAddress(spec) ? webAddressHost(words) : std::nullopt) {
    summary = "A request for " + words + " goes to " + *host + ".";
  } else {
    summary = "\u201C" + words + "\u201D goes over the internet.";
    if (outbound.empty()) outbound.push_back({Outbound::Service::other, "The internet", words, std::nullopt, std::nullopt});
  }
  Change sent;
  sent.id = UUID::random();
  sent.kind = K::sent;
  sent.summary = std::move(summary);
  return ApprovalRequest{UUID::random(),
                         RiskTier::read,
                         "Use the internet for this?",
                         {std::move(sent)},
                         outgoingText(arguments, spec),
                         "Allow",
                         false,
                         "Ostrin asks this once, the first time a request needs the internet. Your answer is kept, and "
                         "Settings can change it.",
                         step,
                         "Don't Allow",
                         std::nullopt,
                         std::move(outbound),
                         whoSeesAddressText(arguments, spec).value_or("Whoever receives it sees this Mac's IP address.")};
}

}  // namespace ostrin::engine
