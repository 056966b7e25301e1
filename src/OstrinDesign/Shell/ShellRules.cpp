#include "OstrinDesign/Shell/ShellRules.hpp"

#include "OstrinDesign/Shell/PageStack.hpp"

namespace ostrin {
namespace {

std::optional<Page> pageOf(const QString& text) {
  return fromString<Page>(text.toStdString());
}

PageStack::State stateOf(const QString& page, const QString& stillInFront, bool readying, int makingStep) {
  PageStack::State state;
  state.page = pageOf(page).value_or(Page::agent);
  state.stillInFront = pageOf(stillInFront);
  state.readying = readying;
  state.makingStep = makingStep;
  return state;
}

QString pageText(Page page) {
  return QString::fromUtf8(toString(page).data(), static_cast<qsizetype>(toString(page).size()));
}

}  // namespace

ShellRules::ShellRules(QObject* parent) : QObject(parent) {}

QString ShellRules::busyTitle() const {
  return QString::fromUtf8(PageStack::busyTitle);
}

QString ShellRules::frontPage(const QString& page, const QString& stillInFront) const {
  return pageText(PageStack::frontPage(stateOf(page, stillInFront, false, 0)));
}

int ShellRules::makingStep(const QString& of, const QString& page, const QString& stillInFront, bool readying,
                           int makingStep) const {
  const auto which = pageOf(of);
  if (!which) return -1;
  return PageStack::makingStep(*which, stateOf(page, stillInFront, readying, makingStep)).value_or(-1);
}

bool ShellRules::isInFront(const QString& of, const QString& page, const QString& stillInFront, bool readying,
                           int makingStep) const {
  const auto which = pageOf(of);
  return which && PageStack::isInFront(*which, stateOf(page, stillInFront, readying, makingStep));
}

QStringList ShellRules::hosted(const QString& page, const QString& stillInFront, const QStringList& visited) const {
  PageStack::State state = stateOf(page, stillInFront, false, 0);
  for (const auto& text : visited) {
    if (const auto visitedPage = pageOf(text)) state.visited.insert(*visitedPage);
  }
  QStringList out;
  for (const Page hostedPage : PageStack::hosted(state)) out.append(pageText(hostedPage));
  return out;
}

QString ShellRules::busyMessage(const QString& runningRequest) const {
  return QString::fromStdString(PageStack::busyMessage(runningRequest.toStdString()));
}

QString ShellRules::agentSubtitle(bool webSearch) const {
  return QString::fromStdString(PageStack::agentSubtitle(webSearch));
}

}  // namespace ostrin
