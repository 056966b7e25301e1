#include "OstrinDesign/Surfaces/PromptRules.hpp"

#include "OstrinDesign/Surfaces/PromptBar.hpp"
#include "OstrinDesign/Surfaces/RequestListing.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <QUrl>

#include <filesystem>

namespace ostrin {
namespace {

std::optional<AgentAvailability> unavailableOf(const QString& text) {
  const auto availability = fromString<AgentAvailability>(text.toStdString());
  if (!availability || *availability == AgentAvailability::ready) return std::nullopt;
  return availability;
}

QString actionName(PromptBar::Action action) {
  switch (action) {
    case PromptBar::Action::none: return {};
    case PromptBar::Action::send: return QStringLiteral("send");
    case PromptBar::Action::stop: return QStringLiteral("stop");
  }
  return {};
}

}  // namespace

PromptRules::PromptRules(QObject* parent) : QObject(parent) {}

bool PromptRules::takesWords(const QString& unavailable) const {
  return !unavailableOf(unavailable);
}

bool PromptRules::canSend(const QString& words, const QString& unavailable) const {
  return PromptBar::canSend(words.toStdString(), unavailableOf(unavailable));
}

QString PromptRules::placeholder(const QString& placeholder, const QString& unavailable, int attachedFiles) const {
  return QString::fromStdString(PromptBar::shownPlaceholder(
      placeholder.toStdString(), unavailableOf(unavailable),
      attachedFiles < 0 ? std::nullopt : std::optional<int>(attachedFiles)));
}

QString PromptRules::submitAction(bool isRunning, const QString& words, const QString& unavailable) const {
  return actionName(PromptBar::submit(isRunning, words.toStdString(), unavailableOf(unavailable)));
}

QString PromptRules::pressAction(bool isRunning, const QString& words, const QString& unavailable) const {
  return actionName(PromptBar::press(isRunning, words.toStdString(), unavailableOf(unavailable)));
}

bool PromptRules::buttonEnabled(bool isRunning, const QString& words, const QString& unavailable) const {
  return PromptBar::buttonEnabled(isRunning, words.toStdString(), unavailableOf(unavailable));
}

QString PromptRules::buttonHelp(bool isRunning) const {
  return QString::fromStdString(PromptBar::buttonHelp(isRunning));
}

QVariantMap PromptRules::measures(bool compact) const {
  const auto m = PromptBar::measures(compact ? PromptBar::Size::compact : PromptBar::Size::regular);
  return {{QStringLiteral("spacing"), m.spacing},         {QStringLiteral("padding"), m.padding},
          {QStringLiteral("height"), m.height},           {QStringLiteral("fontSize"), m.fontSize},
          {QStringLiteral("showsOrb"), m.showsOrb},       {QStringLiteral("buttonSize"), m.buttonSize},
          {QStringLiteral("symbolSize"), m.symbolSize}};
}

QStringList PromptRules::acceptedDrops(const QVariantList& urls, const QStringList& attached) const {
  std::vector<std::string> dropped;
  for (const auto& url : urls) {
    const QUrl address = url.toUrl();
    if (address.isLocalFile()) dropped.push_back(address.toLocalFile().toStdString());
  }
  std::vector<std::string> current;
  for (const auto& path : attached) current.push_back(path.toStdString());
  QStringList out;
  for (const auto& path : RequestListing::acceptedDrops(dropped, current, [](const std::string& candidate) {
         std::error_code error;
         return std::filesystem::exists(std::filesystem::symlink_status(candidate, error));
       }))
    out.append(QString::fromStdString(path));
  return out;
}

}  // namespace ostrin
