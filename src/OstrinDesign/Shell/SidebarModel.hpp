#pragma once
// The sidebar as the column draws it: its groups of rows with their icons,
// figures and help texts, and the one selected row, which mirrors the
// product's page and the home page's place. Picking another row asks the
// product to show it; picking the selected row does nothing. The agent,
// activity and privacy rows take their figures live from the run model and
// the ledger. Groups and selection notify only when they really change.

#include "OstrinDesign/Shell/Pages.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrin {

class SidebarModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The sidebar is made by the product")
  Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
  Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY selectedKeyChanged)
  Q_PROPERTY(QString sandboxFolder READ sandboxFolder CONSTANT)

 public:
  explicit SidebarModel(QString sandboxFolder = {}, QObject* parent = nullptr);

  QVariantList groups() const { return groups_; }
  QString selectedKey() const { return selectedKey_; }
  QString sandboxFolder() const { return sandboxFolder_; }

  // What the product knows; each call recomputes the rows.
  void setFigures(const Sidebar::Figures& figures);
  void setFolders(std::vector<std::string> standard, std::vector<std::string> pinned);
  void setSavedSearches(std::vector<SavedSearches::Saved> saved);
  void setPage(Page page);
  void setHomeDestination(HomeDestination destination);
  // The live figures: a question waits, the requests held, the ledger's
  // entries.
  void setLive(bool waiting, std::int64_t runs, std::int64_t ledger);

  // The key of a target as the rows carry it ("page:agent",
  // "home:folder:/home/a/Documents").
  static QString keyOf(const SidebarTarget& target);

  // The person picked the row with that key.
  Q_INVOKABLE void pick(const QString& key);

 signals:
  void groupsChanged();
  void selectedKeyChanged();
  // The product shows the page (never animated from here).
  void pageRequested(const QString& page);
  // The home page goes to that place, then the home page is shown.
  void homeRequested(const QString& key);

 private:
  void refresh();

  QString sandboxFolder_;
  Sidebar::Figures figures_;
  std::vector<std::string> standard_;
  std::vector<std::string> pinned_;
  std::vector<SavedSearches::Saved> saved_;
  Page page_ = Page::agent;
  HomeDestination destination_;
  bool waiting_ = false;
  std::int64_t runs_ = 0;
  std::int64_t ledger_ = 0;
  std::vector<SidebarGroup> built_;
  QVariantList groups_;
  QString selectedKey_;
};

}  // namespace ostrin
