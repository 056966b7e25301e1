#include "OstrinDesign/Surfaces/QuestionCardModel.hpp"

#include "OstrinSpec/Coding/RawValues.hpp"

#include <QVariantMap>

namespace ostrin {
namespace {

QString cardText(const std::string& text) {
  return QString::fromStdString(text);
}

QString cardText(const std::optional<std::string>& text) {
  return text ? QString::fromStdString(*text) : QString();
}

QString pictureName(QuestionCard::Picture picture) {
  switch (picture) {
    case QuestionCard::Picture::app: return QStringLiteral("app");
    case QuestionCard::Picture::folder: return QStringLiteral("folder");
    case QuestionCard::Picture::file: return QStringLiteral("file");
    case QuestionCard::Picture::symbol: return QStringLiteral("symbol");
  }
  return QStringLiteral("symbol");
}

QVariantMap itemMap(const QuestionCard::Item& item) {
  return {{QStringLiteral("id"), cardText(item.id)},
          {QStringLiteral("symbol"), cardText(item.symbol)},
          {QStringLiteral("path"), cardText(item.path)},
          {QStringLiteral("name"), cardText(item.name)},
          {QStringLiteral("title"), cardText(item.title)},
          {QStringLiteral("caption"), cardText(item.caption)},
          {QStringLiteral("picture"), pictureName(QuestionCard::picture(item))},
          {QStringLiteral("isRow"), item.isRow}};
}

}  // namespace

QuestionCardModel::QuestionCardModel(QuestionCard card, QObject* parent) : QObject(parent), card_(std::move(card)) {}

QuestionCardModel* QuestionCardModel::fromApproval(const ApprovalRequest& request, int limit, bool inset,
                                                   QObject* parent) {
  return new QuestionCardModel(QuestionCard::of(request, std::nullopt, std::nullopt, std::nullopt, limit, inset),
                               parent);
}

QString QuestionCardModel::symbol() const { return cardText(card_.symbol); }
QString QuestionCardModel::title() const { return cardText(card_.title); }
QString QuestionCardModel::detail() const { return cardText(card_.detail); }
QString QuestionCardModel::reason() const { return cardText(card_.reason); }
bool QuestionCardModel::hasReason() const { return card_.reason.has_value(); }
QString QuestionCardModel::whoSeesAddress() const { return cardText(card_.whoSeesAddress); }
QString QuestionCardModel::confirmLabel() const { return cardText(card_.confirm); }
QString QuestionCardModel::cancelLabel() const { return cardText(card_.cancel); }
bool QuestionCardModel::isDestructive() const { return card_.isDestructive; }
bool QuestionCardModel::inset() const { return card_.inset; }
bool QuestionCardModel::hasItems() const { return !card_.items.empty() || card_.moreCount > 0; }
QString QuestionCardModel::pointed() const { return cardText(pointed_); }

QVariantList QuestionCardModel::destinations() const {
  QVariantList out;
  for (const auto& outbound : card_.shownOutbound()) {
    out.append(QVariantMap{{QStringLiteral("service"), cardText(std::string(toString(outbound.service)))},
                           {QStringLiteral("destination"), cardText(outbound.destination)},
                           {QStringLiteral("words"), cardText(outbound.words)},
                           {QStringLiteral("hasWords"), outbound.words.has_value()},
                           {QStringLiteral("what"), cardText(outbound.what)},
                           {QStringLiteral("hasWhat"), outbound.what.has_value()},
                           {QStringLiteral("note"), cardText(outbound.note)}});
  }
  return out;
}

QVariantList QuestionCardModel::visibleItems() const {
  QVariantList out;
  for (const auto& item : card_.section(showsAll_).visible) out.append(itemMap(item));
  return out;
}

bool QuestionCardModel::tiles() const { return card_.section(showsAll_).tiles; }
bool QuestionCardModel::scrolls() const { return card_.section(showsAll_).scrolls; }
QString QuestionCardModel::toggleText() const { return cardText(card_.section(showsAll_).toggle); }
QString QuestionCardModel::moreText() const { return cardText(card_.section(false).more); }
bool QuestionCardModel::footerShown() const { return card_.section(showsAll_).footerShown; }
bool QuestionCardModel::captionShown() const { return card_.section(showsAll_).captionShown; }
QString QuestionCardModel::caption() const { return cardText(card_.caption(pointed_)); }
bool QuestionCardModel::gated() const { return card_.buttons(showsAll_).gated; }
QString QuestionCardModel::gateNote() const { return cardText(card_.buttons(showsAll_).gateNote); }
bool QuestionCardModel::confirmTakesReturn() const { return card_.buttons(showsAll_).confirmTakesReturn; }

void QuestionCardModel::toggleShowAll() {
  showsAll_ = !showsAll_;
  emit showsAllChanged();
}

void QuestionCardModel::point(const QString& id) {
  const std::string named = id.toStdString();
  if (pointed_ == named) return;
  pointed_ = named;
  emit pointedChanged();
}

void QuestionCardModel::leave(const QString& id) {
  if (pointed_ != id.toStdString()) return;
  pointed_.reset();
  emit pointedChanged();
}

void QuestionCardModel::confirm() {
  if (answered_ || gated()) return;
  answered_ = true;
  emit answeredChanged();
  emit confirmed();
}

void QuestionCardModel::cancel() {
  if (answered_) return;
  answered_ = true;
  emit answeredChanged();
  emit cancelled();
}

}  // namespace ostrin
