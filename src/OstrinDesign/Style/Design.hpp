#pragma once
// What the views read of the design in QML: the colour scheme and its
// colours, the corner radii, the motion's durations (the reduced one under
// Reduce Motion), the key a request's words travel under, the symbol images,
// and the one way sizes, counts and dates are written (the singleton Format).
// Views bind to these and hold no rules of their own.

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace ostrin {

class Design : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
  Q_PROPERTY(QColor backdrop READ backdrop NOTIFY darkChanged)
  Q_PROPERTY(QVariantList backdropRows READ backdropRows NOTIFY darkChanged)
  Q_PROPERTY(QColor text READ text NOTIFY darkChanged)
  Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY darkChanged)
  Q_PROPERTY(QColor quaternaryFill READ quaternaryFill NOTIFY darkChanged)
  Q_PROPERTY(QColor separator READ separator NOTIFY darkChanged)
  Q_PROPERTY(QColor glassFill READ glassFill NOTIFY darkChanged)
  Q_PROPERTY(QColor glassBorder READ glassBorder NOTIFY darkChanged)
  Q_PROPERTY(QColor glassShadow READ glassShadow NOTIFY darkChanged)
  Q_PROPERTY(QColor tint READ tint CONSTANT)
  Q_PROPERTY(QColor warning READ warning CONSTANT)
  Q_PROPERTY(double radiusSmall READ radiusSmall CONSTANT)
  Q_PROPERTY(double radiusMedium READ radiusMedium CONSTANT)
  Q_PROPERTY(double radiusRow READ radiusRow CONSTANT)
  Q_PROPERTY(double radiusTile READ radiusTile CONSTANT)
  Q_PROPERTY(double radiusLarge READ radiusLarge CONSTANT)
  Q_PROPERTY(double radiusCard READ radiusCard CONSTANT)
  Q_PROPERTY(int layoutDuration READ layoutDuration NOTIFY reduceMotionChanged)
  Q_PROPERTY(int quickDuration READ quickDuration NOTIFY reduceMotionChanged)
  Q_PROPERTY(int briskDuration READ briskDuration NOTIFY reduceMotionChanged)

 public:
  explicit Design(QObject* parent = nullptr);

  bool dark() const { return dark_; }
  void setDark(bool dark);
  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool reduceMotion);

  QColor backdrop() const;
  QVariantList backdropRows() const;
  QColor text() const;
  QColor secondaryText() const;
  QColor quaternaryFill() const;
  QColor separator() const;
  QColor glassFill() const;
  QColor glassBorder() const;
  QColor glassShadow() const;
  QColor tint() const;
  QColor warning() const;
  double radiusSmall() const;
  double radiusMedium() const;
  double radiusRow() const;
  double radiusTile() const;
  double radiusLarge() const;
  double radiusCard() const;
  int layoutDuration() const;
  int quickDuration() const;
  int briskDuration() const;

  // The arrival delay of the item at the index, in milliseconds.
  Q_INVOKABLE int staggerDelay(int index) const;
  Q_INVOKABLE QString travelKey(const QString& words) const;
  // The image address of a symbol, drawn by the desktop's icon theme.
  Q_INVOKABLE QString symbol(const QString& name) const;

 signals:
  void darkChanged();
  void reduceMotionChanged();

 private:
  bool dark_ = false;
  bool reduceMotion_ = false;
};

class Format : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit Format(QObject* parent = nullptr);

  Q_INVOKABLE QString size(double bytes) const;
  Q_INVOKABLE QString roundedSize(double bytes) const;
  Q_INVOKABLE QString count(qint64 value, const QString& singular, const QString& plural) const;
  Q_INVOKABLE QString number(qint64 value) const;
  Q_INVOKABLE QString joined(const QStringList& parts) const;
  Q_INVOKABLE QString dateTime(const QDateTime& date) const;
  Q_INVOKABLE QString greeting(const QDateTime& date) const;
  Q_INVOKABLE QString appName() const;
};

// Gives an engine what the design's views need: the symbol images.
void installDesign(QQmlEngine& engine);

}  // namespace ostrin
