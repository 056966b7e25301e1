#include "OstrinAgentUI/Conversation/Starters.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"

#include <algorithm>
#include <array>

namespace ostrin {

namespace {

Starter starterOf(std::string title, std::string line, std::string request, std::string symbol,
                  std::vector<DuplicateGroup> duplicates = {}) {
  auto kind = symbol;
  return Starter{std::move(title), std::move(line), std::move(request), std::move(symbol), std::move(duplicates),
                 std::move(kind)};
}

bool startsOrEndsWithSpace(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  return !text.empty() && (space(text.front()) || space(text.back()));
}

// Line feed, vertical tab, form feed, carriage return, U+0085, U+2028, U+2029.
bool holdsLineBreak(std::string_view text) {
  static constexpr std::array<std::string_view, 3> wide{"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
  if (text.find_first_of("\n\v\f\r") != std::string_view::npos) return true;
  return std::any_of(wide.begin(), wide.end(), [&](std::string_view mark) { return text.find(mark) != text.npos; });
}

bool hasKind(const std::vector<Starter>& starters, const std::string& kind) {
  return std::any_of(starters.begin(), starters.end(), [&](const Starter& starter) { return starter.kind == kind; });
}

// For each shown starter in order, the made one of the same kind, when there is one.
std::vector<Starter> keptPlaces(const std::vector<Starter>& shown, const std::vector<Starter>& made) {
  std::vector<Starter> kept;
  for (const auto& place : shown) {
    const auto same = std::find_if(made.begin(), made.end(),
                                   [&](const Starter& starter) { return starter.kind == place.kind; });
    if (same != made.end()) kept.push_back(*same);
  }
  return kept;
}

}  // namespace

std::string Starters::pathWords(std::string_view path, std::string_view home) {
  std::string_view relative = path;
  if (!home.empty() && path.size() > home.size() && path.starts_with(home) && path[home.size()] == '/') {
    relative = path.substr(home.size() + 1);
  }
  if (startsOrEndsWithSpace(relative) || holdsLineBreak(relative)) return "\"" + std::string(relative) + "\"";
  return std::string(relative);
}

std::string Starters::duplicatesRequest(const std::vector<std::string>& paths, std::string_view home) {
  std::vector<std::string> lines;
  if (home.ends_with('/')) home.remove_suffix(1);
  for (const auto& path : paths) {
    if (holdsLineBreak(path) || path.find('"') != std::string::npos) continue;
    lines.push_back(pathWords(path, home));
  }
  const auto n = static_cast<std::int64_t>(lines.size());
  std::string request = std::string("Delete ") + (n == 1 ? "this" : "these") + " " +
                        OstrinFormat::count(n, "extra copy", "extra copies") +
                        " of duplicate files. One copy of each stays where it is.";
  for (const auto& line : lines) request += "\n" + line;
  return request;
}

std::vector<Starter> Starters::noticed(const NoticedFacts& facts, std::string_view home) {
  std::vector<Starter> starters;
  if (facts.memoryPressure == VitalsSnapshot::Pressure::warning ||
      facts.memoryPressure == VitalsSnapshot::Pressure::critical) {
    starters.push_back(starterOf("See what is weighing on memory", "Busiest apps and what to close",
                                 "What's using my Mac right now? Show what is using memory and what I could close",
                                 "memorychip"));
  }
  if (facts.desktopScreenshots >= 3) {
    const auto shots = OstrinFormat::count(facts.desktopScreenshots, "screenshot", "screenshots");
    starters.push_back(starterOf("File the " + shots + " on your Desktop", "One new folder, can be undone",
                                 "Move the " + shots + " on my Desktop into a new folder called Screenshots",
                                 "camera.viewfinder"));
  }
  if (facts.duplicates && facts.duplicates->items.size() >= 2) {
    const auto& items = facts.duplicates->items;
    std::vector<std::string> extra;
    for (auto item = items.begin() + 1; item != items.end(); ++item) extra.push_back(item->path);
    starters.push_back(starterOf("Keep one of your " + std::to_string(items.size()) + " copies of " +
                                     items.front().name,
                                 "Keeps the newest, asks first", duplicatesRequest(extra, home), "doc.on.doc",
                                 {*facts.duplicates}));
  }
  if (facts.oldInstallers >= 1) {
    starters.push_back(starterOf("Clear " + OstrinFormat::size(facts.oldInstallerBytes) + " of old installers",
                                 "In Downloads, asks first", "Remove the old .dmg and .pkg installers from my Downloads",
                                 "shippingbox"));
  }
  return starters;
}

std::vector<Starter> Starters::keptInOrder(const std::optional<std::vector<Starter>>& shown,
                                           const std::vector<Starter>& made) {
  std::vector<Starter> result;
  if (!shown || shown->empty()) {
    result = made;
  } else {
    result = keptPlaces(*shown, made);
    const auto kept = result;
    for (const auto& starter : made) {
      if (!hasKind(kept, starter.kind)) result.push_back(starter);
    }
  }
  if (result.size() > 3) result.resize(3);
  return result;
}

std::optional<std::vector<Starter>> Starters::removalStep(const std::optional<std::vector<Starter>>& shown,
                                                          const std::vector<Starter>& made) {
  if (!shown || shown->empty() || made.empty()) return std::nullopt;
  auto kept = keptPlaces(*shown, made);
  if (std::all_of(made.begin(), made.end(), [&](const Starter& starter) { return hasKind(*shown, starter.kind); })) {
    return std::nullopt;
  }
  if (kept.size() < shown->size()) return kept;
  return std::nullopt;
}

const std::vector<Starter>& Starters::work() {
  static const std::vector<Starter> starters{
      starterOf("Turn receipts into an expense report", "A PDF and an unsent draft",
                "Turn these receipts into an expense report and draft the email to accounts", "doc.text"),
      starterOf("File your receipts and invoices", "Into Finance by month, asks first",
                "Sort out my Downloads: file every invoice and receipt into Finance by month, named by supplier and "
                "amount, and tell me what I spent with each",
                "tray.full"),
      starterOf("Sum up this week's PDFs", "One page, in their own words",
                "Read this week's PDFs in Downloads and write me a one-page summary", "doc.text.magnifyingglass"),
  };
  return starters;
}

}  // namespace ostrin
