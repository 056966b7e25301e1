#pragma once
// The question card as the views draw it: its fixed texts, items and
// destinations, and the state the person changes (all items shown, the item
// under the pointer) with what follows from it (the gated confirm button, the
// caption, whether Return confirms). The card answers once: the first
// confirm or decline is passed on, any later press is ignored.

#include "OstrinDesign/Surfaces/QuestionCard.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrin {

class QuestionCardModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("A question card is made from an approval")
  Q_PROPERTY(QString symbol READ symbol CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString detail READ detail CONSTANT)
  Q_PROPERTY(QString reason READ reason CONSTANT)
  Q_PROPERTY(bool hasReason READ hasReason CONSTANT)
  Q_PROPERTY(QVariantList destinations READ destinations CONSTANT)
  Q_PROPERTY(QString whoSeesAddress READ whoSeesAddress CONSTANT)
  Q_PROPERTY(QString confirmLabel READ confirmLabel CONSTANT)
  Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT)
  Q_PROPERTY(bool isDestructive READ isDestructive CONSTANT)
  Q_PROPERTY(bool inset READ inset CONSTANT)
  Q_PROPERTY(bool hasItems READ hasItems CONSTANT)
  Q_PROPERTY(bool showsAll READ showsAll NOTIFY showsAllChanged)
  Q_PROPERTY(QString pointed READ pointed NOTIFY pointedChanged)
  Q_PROPERTY(QVariantList visibleItems READ visibleItems NOTIFY showsAllChanged)
  Q_PROPERTY(bool tiles READ tiles NOTIFY showsAllChanged)
  Q_PROPERTY(bool scrolls READ scrolls NOTIFY showsAllChanged)
  Q_PROPERTY(QString toggleText READ toggleText NOTIFY showsAllChanged)
  Q_PROPERTY(QString moreText READ moreText CONSTANT)
  Q_PROPERTY(bool footerShown READ footerShown NOTIFY showsAllChanged)
  Q_PROPERTY(bool captionShown READ captionShown NOTIFY showsAllChanged)
  Q_PROPERTY(QString caption READ caption NOTIFY pointedChanged)
  Q_PROPERTY(bool gated READ gated NOTIFY showsAllChanged)
  Q_PROPERTY(QString gateNote READ gateNote NOTIFY showsAllChanged)
  Q_PROPERTY(bool confirmTakesReturn READ confirmTakesReturn NOTIFY showsAllChanged)
  Q_PROPERTY(bool answered READ answered NOTIFY answeredChanged)

 public:
  explicit QuestionCardModel(QuestionCard card, QObject* parent = nullptr);
  // The card of an approval; the run display passes the default limit, or
  // 0 for a request about an application, and inset true.
  static QuestionCardModel* fromApproval(const ApprovalRequest& request, int limit, bool inset,
                                         QObject* parent = nullptr);

  const QuestionCard& card() const { return card_; }

  QString symbol() const;
  QString title() const;
  QString detail() const;
  QString reason() const;
  bool hasReason() const;
  QVariantList destinations() const;
  QString whoSeesAddress() const;
  QString confirmLabel() const;
  QString cancelLabel() const;
  bool isDestructive() const;
  bool inset() const;
  bool hasItems() const;
  bool showsAll() const { return showsAll_; }
  QString pointed() const;
  QVariantList visibleItems() const;
  bool tiles() const;
  bool scrolls() const;
  QString toggleText() const;
  QString moreText() const;
  bool footerShown() const;
  bool captionShown() const;
  QString caption() const;
  bool gated() const;
  QString gateNote() const;
  bool confirmTakesReturn() const;
  bool answered() const { return answered_; }

  Q_INVOKABLE void toggleShowAll();
  // The pointer entered or left the tile of that item.
  Q_INVOKABLE void point(const QString& id);
  Q_INVOKABLE void leave(const QString& id);
  // The person's answer; a gated confirm and any press after the first
  // answer do nothing.
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel();

 signals:
  void showsAllChanged();
  void pointedChanged();
  void answeredChanged();
  void confirmed();
  void cancelled();

 private:
  QuestionCard card_;
  bool showsAll_ = false;
  std::optional<std::string> pointed_;
  bool answered_ = false;
};

}  // namespace ostrin
