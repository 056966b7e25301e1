#include "OstrinDesign/Surfaces/QuestionCard.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"
#include "OstrinSpec/Tools/ItemNames.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

namespace ostrin {
namespace {

std::string lastComponentOf(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string folderOf(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

bool endsWithApp(std::string_view text) {
  return text.size() >= 4 && text.substr(text.size() - 4) == ".app";
}

// The tile title of a change at an absolute path: the application without
// ".app", a deleted file with its folder's name, else the name.
std::string changeName(const Change& change, std::string_view path) {
  const std::string last = lastComponentOf(path);
  if (endsWithApp(last)) return last.substr(0, last.size() - 4);
  if (change.kind == Change::Kind::deleted) {
    const std::string folder = lastComponentOf(folderOf(path));
    if (!folder.empty() && folder != "/") return folder + "/" + last;
  }
  return last;
}

std::optional<std::string> changeCaption(const Change& change, const std::string& fallback) {
  const std::string arrow = "\u2192 ";
  if ((change.kind == Change::Kind::moved || change.kind == Change::Kind::copied) && change.from) {
    if (folderOf(*change.from) != folderOf(change.path)) return arrow + lastComponentOf(folderOf(change.path));
    return arrow + lastComponentOf(change.path);
  }
  if (change.kind == Change::Kind::renamed) return arrow + lastComponentOf(change.path);
  if (!fallback.empty()) return fallback;
  return std::nullopt;
}

std::string actionSymbolName(Change::Kind kind) {
  switch (kind) {
    case Change::Kind::created: return "plus.square.on.square";
    case Change::Kind::moved: return "folder";
    case Change::Kind::renamed: return "pencil";
    case Change::Kind::copied: return "doc.on.doc";
    case Change::Kind::trashed: return "trash";
    case Change::Kind::modified: return "square.and.pencil";
    case Change::Kind::opened: return "arrow.up.forward.app";
    case Change::Kind::launched: return "arrow.up.forward.app";
    case Change::Kind::quit: return "xmark.app";
    case Change::Kind::setting: return "gearshape";
    case Change::Kind::sent: return "paperplane";
    case Change::Kind::deleted: return "trash";
    case Change::Kind::acted: return "power";
  }
  return "questionmark";
}

// A title or name as compared for the caption: without end punctuation and
// blanks, in lower case.
std::string comparedTitle(std::string_view text) {
  const auto trimmed = [](char c) { return c == '?' || c == '.' || c == '!' || c == ' '; };
  while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

QuestionCard::Item QuestionCard::Item::of(const Change& change) {
  const std::string source = change.from.value_or(change.path);
  const bool absolute = !source.empty() && source.front() == '/';
  Item item;
  item.id = change.id.text();
  item.symbol = changeSymbol(change);
  if (absolute) item.path = source;
  if (change.bytes) item.detail = OstrinFormat::size(*change.bytes);
  item.name = withoutDirectionMarks(change.summary);
  item.title = withoutDirectionMarks(absolute ? changeName(change, source) : change.summary);
  if (const auto caption = changeCaption(change, item.detail)) item.caption = withoutDirectionMarks(*caption);
  item.isApp = endsWithApp(source);
  item.bytes = change.bytes;
  item.isRow = change.item.has_value();
  item.isFolder = change.isFolder.value_or(false);
  return item;
}

QuestionCard::Picture QuestionCard::picture(const Item& item) {
  if (!item.path) return Picture::symbol;
  if (item.isApp) return Picture::app;
  if (item.isFolder) return Picture::folder;
  return Picture::file;
}

std::string QuestionCard::changeSymbol(const Change& change) {
  if (!change.item) return actionSymbolName(change.kind);
  const auto& reference = *change.item;
  if (reference.kind == "event") return "calendar";
  if (reference.kind == "reminder") return "checklist";
  if (reference.kind == "note") return reference.domain == "notes" ? "note.text" : "paperplane";
  if (reference.kind == "draft") return "square.and.pencil";
  if (reference.kind == "message") return "paperplane";
  if (reference.kind == "clipboard") return "doc.on.clipboard";
  return actionSymbolName(change.kind);
}

QuestionCard QuestionCard::of(const ApprovalRequest& request, std::optional<std::string> symbol,
                              std::optional<std::string> detail, std::optional<std::string> appBundleID, int limit,
                              bool inset) {
  const auto hasKind = [&](Change::Kind kind) {
    return std::any_of(request.changes.begin(), request.changes.end(),
                       [&](const Change& change) { return change.kind == kind; });
  };
  QuestionCard card;
  if (symbol) card.symbol = *symbol;
  else if (!request.changes.empty()) card.symbol = changeSymbol(request.changes.front());
  else card.symbol = "questionmark.bubble";
  card.title = request.title;
  if (detail) card.detail = *detail;
  else if (request.note) card.detail = *request.note;
  else if (request.undoable) card.detail = "You can undo this.";
  else if (hasKind(Change::Kind::deleted)) card.detail = "This cannot be undone.";
  if (limit != 0) {
    for (const auto& change : request.changes) {
      if (!request.outbound.empty() && change.kind == Change::Kind::sent) continue;
      card.items.push_back(Item::of(change));
    }
  }
  card.limit = limit;
  card.reason = request.reason;
  card.payload = request.payload;
  card.outbound = request.outbound;
  card.whoSeesAddress = request.whoSeesAddress;
  card.confirm = request.confirmLabel;
  card.cancel = request.declineLabel.value_or("Not now");
  card.appBundleID = std::move(appBundleID);
  card.inset = inset;
  card.isDestructive = (request.tier == RiskTier::destructive || request.tier == RiskTier::outward ||
                        request.tier == RiskTier::forbidden) &&
                       !request.undoable;
  card.mails = std::any_of(request.changes.begin(), request.changes.end(), [](const Change& change) {
    return change.kind == Change::Kind::sent && change.item &&
           (change.item->kind == "message" || change.item->kind == "note");
  });
  card.removes = hasKind(Change::Kind::trashed) || hasKind(Change::Kind::deleted) || card.isDestructive;
  return card;
}

int QuestionCard::hiddenCount() const {
  return std::max(static_cast<int>(items.size()) - limit, 0) + moreCount;
}

std::vector<Outbound> QuestionCard::shownOutbound() const {
  if (!outbound.empty()) return outbound;
  if (payload && !payload->empty()) {
    Outbound made;
    made.service = mails ? Outbound::Service::mail : Outbound::Service::other;
    made.destination = "What would be sent";
    made.words = *payload;
    return {made};
  }
  return {};
}

QuestionCard::Buttons QuestionCard::buttons(bool showsAll) const {
  Buttons out;
  out.hidden = showsAll ? moreCount : hiddenCount();
  out.gated = out.hidden > 0 && removes;
  if (out.gated) {
    out.gateNote = "Show all " + OstrinFormat::number(static_cast<std::int64_t>(items.size()) + moreCount) +
                   " to check them first";
  }
  out.confirmTakesReturn = !out.gated && !reason && !isDestructive && out.hidden == 0;
  return out;
}

QuestionCard::Section QuestionCard::section(bool showsAll) const {
  Section out;
  const auto shown = showsAll ? items.size() : std::min(items.size(), static_cast<std::size_t>(std::max(limit, 0)));
  out.visible.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(shown));
  out.tiles = std::any_of(out.visible.begin(), out.visible.end(), [](const Item& item) { return !item.isRow; });
  out.captionShown =
      out.tiles && !(items.size() == 1 && comparedTitle(items.front().name) == comparedTitle(title));
  const bool beyondLimit = static_cast<int>(items.size()) > limit;
  if (beyondLimit) {
    out.toggle = showsAll ? "Show fewer"
                          : "Show all " + OstrinFormat::number(static_cast<std::int64_t>(items.size()) + moreCount);
  } else if (moreCount > 0) {
    out.more = "And " + OstrinFormat::number(moreCount) + " more";
  }
  out.footerShown = beyondLimit || moreCount > 0 || out.captionShown;
  out.scrolls = out.tiles && showsAll && items.size() > 24;
  return out;
}

std::string QuestionCard::caption(const std::optional<std::string>& pointed) const {
  if (pointed) {
    for (const auto& item : items) {
      if (item.id == *pointed) return item.name;
    }
  }
  if (items.size() == 1) return items.front().name;
  std::optional<std::string> total;
  const bool allSized =
      items.size() > 1 && std::all_of(items.begin(), items.end(), [](const Item& item) { return item.bytes; });
  if (allSized) {
    constexpr auto cap = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t sum = 0;
    for (const auto& item : items) sum = *item.bytes > cap - sum ? cap : sum + *item.bytes;
    total = OstrinFormat::size(sum) + " in all";
  }
  return OstrinFormat::joined({itemCountText(static_cast<std::int64_t>(items.size()) + moreCount), total});
}

std::string itemCountText(std::int64_t count) {
  return OstrinFormat::number(count) + (count == 1 ? " item" : " items");
}

}  // namespace ostrin
