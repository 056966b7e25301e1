#include "OstrinDesign/Style/Design.hpp"

#include "OstrinDesign/Style/Motion.hpp"
#include "OstrinDesign/Style/OstrinFormat.hpp"
#include "OstrinDesign/Style/OstrinWindow.hpp"
#include "OstrinDesign/Style/Surface.hpp"
#include "OstrinDesign/Style/SystemSymbols.hpp"
#include "Platform/Desktop/ColourScheme.hpp"

#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include <cmath>

namespace ostrin {
namespace {

QColor designGrey(int grey) {
  return QColor(grey, grey, grey);
}

QColor tinted(const SurfaceTint& tint) {
  QColor colour = QColor::fromRgbF(static_cast<float>(tint.white), static_cast<float>(tint.white),
                                   static_cast<float>(tint.white));
  colour.setAlphaF(static_cast<float>(tint.opacity));
  return colour;
}

QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(static_cast<float>(alpha));
  return colour;
}

int milliseconds(Spring spring) {
  return static_cast<int>(std::lround(spring.response * 1000));
}

// Draws each symbol with the icon the desktop's theme has for it.
class SymbolImages : public QQuickImageProvider {
 public:
  SymbolImages() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}

  QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override {
    const QSize wanted = requestedSize.isValid() ? requestedSize : QSize(32, 32);
    const QIcon icon = QIcon::fromTheme(QString::fromStdString(themeIconName(id.toStdString())),
                                        QIcon::fromTheme(QStringLiteral("emblem-generic")));
    QPixmap pixmap = icon.pixmap(wanted);
    if (pixmap.isNull()) {
      pixmap = QPixmap(wanted);
      pixmap.fill(Qt::transparent);
    }
    if (size) *size = pixmap.size();
    return pixmap;
  }
};

// The scheme the person chose for the desktop, as its settings portal says;
// without a preference there, as the application's palette says.
bool desktopIsDark() {
  switch (platform::desktopColourScheme().value_or(platform::ColourScheme::noPreference)) {
    case platform::ColourScheme::dark: return true;
    case platform::ColourScheme::light: return false;
    case platform::ColourScheme::noPreference: break;
  }
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace

Design::Design(QObject* parent) : QObject(parent), dark_(desktopIsDark()) {}

void Design::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  emit darkChanged();
}

void Design::setReduceMotion(bool reduceMotion) {
  if (reduceMotion_ == reduceMotion) return;
  reduceMotion_ = reduceMotion;
  emit reduceMotionChanged();
}

QColor Design::backdrop() const {
  return designGrey(backdropGrey(dark_));
}

QVariantList Design::backdropRows() const {
  QVariantList rows;
  for (const int grey : backdropRowGreys(dark_)) rows.append(designGrey(grey));
  return rows;
}

QColor Design::text() const {
  return dark_ ? withAlpha(Qt::white, 0.88) : withAlpha(Qt::black, 0.85);
}

QColor Design::secondaryText() const {
  return dark_ ? withAlpha(Qt::white, 0.55) : withAlpha(Qt::black, 0.5);
}

QColor Design::quaternaryFill() const {
  return dark_ ? withAlpha(Qt::white, 0.1) : withAlpha(Qt::black, 0.05);
}

QColor Design::separator() const {
  return dark_ ? withAlpha(Qt::white, 0.15) : withAlpha(Qt::black, 0.12);
}

QColor Design::glassFill() const {
  return tinted(capturedGlass(dark_).fill);
}

QColor Design::glassBorder() const {
  return tinted(capturedGlass(dark_).border);
}

QColor Design::glassShadow() const {
  return tinted(capturedGlass(dark_).shadow);
}

QColor Design::tint() const {
  return QColor(0x0A, 0x84, 0xFF);
}

QColor Design::warning() const {
  return QColor(0xFF, 0x9F, 0x0A);
}

double Design::radiusSmall() const { return CornerRadius::small; }
double Design::radiusMedium() const { return CornerRadius::medium; }
double Design::radiusRow() const { return CornerRadius::row; }
double Design::radiusTile() const { return CornerRadius::tile; }
double Design::radiusLarge() const { return CornerRadius::large; }
double Design::radiusCard() const { return CornerRadius::card; }

int Design::layoutDuration() const {
  return milliseconds(Motion::animation(Motion::layout, reduceMotion_));
}

int Design::quickDuration() const {
  return milliseconds(Motion::animation(Motion::quick, reduceMotion_));
}

int Design::briskDuration() const {
  return milliseconds(Motion::animation(Motion::brisk, reduceMotion_));
}

int Design::staggerDelay(int index) const {
  return static_cast<int>(std::lround(Motion::stagger(index) * 1000));
}

QString Design::travelKey(const QString& words) const {
  return QString::fromStdString(RequestTravel::key(words.toStdString()));
}

QString Design::symbol(const QString& name) const {
  return QStringLiteral("image://symbol/") + name;
}

Format::Format(QObject* parent) : QObject(parent) {}

namespace {

std::uint64_t byteCountOf(double bytes) {
  if (!(bytes > 0)) return 0;
  if (bytes >= 18446744073709551615.0) return UINT64_MAX;
  return static_cast<std::uint64_t>(bytes);
}

Date dateOf(const QDateTime& date) {
  return Date{} + std::chrono::milliseconds(date.toMSecsSinceEpoch());
}

}  // namespace

QString Format::size(double bytes) const {
  return QString::fromStdString(OstrinFormat::size(byteCountOf(bytes)));
}

QString Format::roundedSize(double bytes) const {
  return QString::fromStdString(OstrinFormat::roundedSize(byteCountOf(bytes)));
}

QString Format::count(qint64 value, const QString& singular, const QString& plural) const {
  return QString::fromStdString(OstrinFormat::count(value, singular.toStdString(), plural.toStdString()));
}

QString Format::number(qint64 value) const {
  return QString::fromStdString(OstrinFormat::number(value));
}

QString Format::joined(const QStringList& parts) const {
  std::vector<std::optional<std::string>> texts;
  for (const auto& part : parts) texts.emplace_back(part.toStdString());
  return QString::fromStdString(OstrinFormat::joined(texts));
}

QString Format::dateTime(const QDateTime& date) const {
  return QString::fromStdString(OstrinFormat::dateTime(dateOf(date)));
}

QString Format::greeting(const QDateTime& date) const {
  return QString::fromStdString(
      OstrinFormat::greeting(dateOf(date), Calendar{OstrinFormat::currentTimeZone(), OstrinFormat::currentLocale()}));
}

QString Format::appName() const {
  return QString::fromStdString(AppName::name());
}

void installDesign(QQmlEngine& engine) {
  // Sessions without a desktop (the offscreen platform, a bare X server)
  // name no icon theme and search no folder for one; the themes then come
  // from the freedesktop data folders, and GNOME's theme draws the symbols.
  QStringList searched = QIcon::themeSearchPaths();
  QStringList dataFolders = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
  if (dataFolders.isEmpty()) dataFolders = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
  for (const auto& folder : dataFolders) {
    const QString icons = folder + QStringLiteral("/icons");
    if (!searched.contains(icons)) searched.append(icons);
  }
  QIcon::setThemeSearchPaths(searched);
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
    QIcon::setThemeName(QStringLiteral("Adwaita"));
  engine.addImageProvider(QStringLiteral("symbol"), new SymbolImages);
}

}  // namespace ostrin
