#include "OstrinDesign/Shell/SidebarModel.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"

#include <QVariantMap>

#include <sys/stat.h>

namespace ostrin {
namespace {

QString sidebarText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString destinationKey(const HomeDestination& destination) {
  return std::visit(
      [](const auto& place) -> QString {
        using Place = std::decay_t<decltype(place)>;
        if constexpr (std::is_same_v<Place, HomeDestination::Home>) return QStringLiteral("home:home");
        if constexpr (std::is_same_v<Place, HomeDestination::Kind>) return "home:kind:" + sidebarText(toString(place.kind));
        if constexpr (std::is_same_v<Place, HomeDestination::List>) return "home:list:" + sidebarText(toString(place.list));
        if constexpr (std::is_same_v<Place, HomeDestination::Sources>) return QStringLiteral("home:sources");
        if constexpr (std::is_same_v<Place, HomeDestination::Source>) return "home:source:" + sidebarText(place.key);
        if constexpr (std::is_same_v<Place, HomeDestination::Folder>) return "home:folder:" + sidebarText(place.path);
        if constexpr (std::is_same_v<Place, HomeDestination::Search>) return "home:search:" + sidebarText(place.words);
      },
      destination.place);
}

bool isMissingFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode);
}

QVariantMap entryMap(const SidebarEntry& entry, const SidebarRow::Trailing& trailing, const QString& selectedKey,
                     const Locale& locale) {
  const QString key = SidebarModel::keyOf(entry.target);
  QString symbol;
  QString folder;
  if (const auto* named = std::get_if<SidebarRow::Symbol>(&entry.icon)) symbol = sidebarText(named->name);
  if (const auto* image = std::get_if<SidebarRow::FolderImage>(&entry.icon)) folder = sidebarText(image->path);
  return {{QStringLiteral("key"), key},
          {QStringLiteral("title"), sidebarText(entry.title)},
          {QStringLiteral("symbol"), symbol},
          {QStringLiteral("folder"), folder},
          {QStringLiteral("trailing"), sidebarText(trailingText(trailing, locale))},
          {QStringLiteral("isBadge"), std::holds_alternative<SidebarRow::Badge>(trailing)},
          {QStringLiteral("help"), sidebarText(SidebarEntry::help(entry))},
          {QStringLiteral("selected"), key == selectedKey},
          {QStringLiteral("pinned"), entry.isPinned},
          {QStringLiteral("missing"), entry.isMissing},
          {QStringLiteral("saved"), entry.savedSearch.has_value()}};
}

}  // namespace

SidebarModel::SidebarModel(QString sandboxFolder, QObject* parent)
    : QObject(parent), sandboxFolder_(std::move(sandboxFolder)) {
  refresh();
}

QString SidebarModel::keyOf(const SidebarTarget& target) {
  if (const auto* page = std::get_if<Page>(&target.target)) return "page:" + sidebarText(toString(*page));
  return destinationKey(std::get<HomeDestination>(target.target));
}

void SidebarModel::setFigures(const Sidebar::Figures& figures) {
  figures_ = figures;
  refresh();
}

void SidebarModel::setFolders(std::vector<std::string> standard, std::vector<std::string> pinned) {
  standard_ = std::move(standard);
  pinned_ = std::move(pinned);
  refresh();
}

void SidebarModel::setSavedSearches(std::vector<SavedSearches::Saved> saved) {
  saved_ = std::move(saved);
  refresh();
}

void SidebarModel::setPage(Page page) {
  page_ = page;
  refresh();
}

void SidebarModel::setHomeDestination(HomeDestination destination) {
  destination_ = std::move(destination);
  refresh();
}

void SidebarModel::setLive(bool waiting, std::int64_t runs, std::int64_t ledger) {
  waiting_ = waiting;
  runs_ = runs;
  ledger_ = ledger;
  refresh();
}

void SidebarModel::pick(const QString& key) {
  if (key.isEmpty() || key == selectedKey_) return;
  for (const auto& group : built_) {
    for (const auto& entry : group.entries) {
      if (keyOf(entry.target) != key) continue;
      if (const auto* page = std::get_if<Page>(&entry.target.target)) {
        emit pageRequested(sidebarText(toString(*page)));
      } else {
        emit homeRequested(key);
        emit pageRequested(QStringLiteral("home"));
      }
      return;
    }
  }
}

void SidebarModel::refresh() {
  const Locale locale = OstrinFormat::currentLocale();
  built_ = Sidebar::groups(figures_, standard_, pinned_, saved_, isMissingFolder, locale);
  const QString selected = keyOf(Sidebar::selection(page_, destination_, built_));
  Sidebar::Figures live;
  live.waiting = waiting_;
  live.runs = runs_;
  live.ledger = ledger_;
  QVariantList groups;
  for (const auto& group : built_) {
    QVariantList entries;
    for (const auto& entry : group.entries) {
      auto trailing = entry.trailing;
      if (hasLiveTrailing(entry.target)) {
        if (auto fromLive = Sidebar::Figures::liveTrailing(entry.target, live)) trailing = *fromLive;
      }
      entries.append(entryMap(entry, trailing, selected, locale));
    }
    groups.append(QVariantMap{{QStringLiteral("id"), sidebarText(group.id)},
                              {QStringLiteral("title"), group.title ? sidebarText(*group.title) : QString()},
                              {QStringLiteral("entries"), entries}});
  }
  if (groups != groups_) {
    groups_ = groups;
    emit groupsChanged();
  }
  if (selected != selectedKey_) {
    selectedKey_ = selected;
    emit selectedKeyChanged();
  }
}

}  // namespace ostrin
