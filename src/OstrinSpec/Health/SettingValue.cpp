#include "OstrinSpec/Health/SettingValue.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace ostrin {
namespace {

std::string upperFirst(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string upperAscii(std::string text) {
  for (auto& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string standardizedPath(const std::string& path) {
  std::string normal = std::filesystem::path(path).lexically_normal().string();
  while (normal.size() > 1 && normal.ends_with('/')) normal.pop_back();
  return normal;
}

}  // namespace

std::string wholeLevelText(double level) {
  return std::to_string(static_cast<long long>(std::round(level)));
}

std::optional<bool> SettingValue::flag() const {
  if (const auto* on = std::get_if<bool>(&value)) return *on;
  return std::nullopt;
}

std::optional<double> SettingValue::level() const {
  if (const auto* level = std::get_if<double>(&value)) return *level;
  return std::nullopt;
}

const std::string* SettingValue::textValue() const { return std::get_if<std::string>(&value); }

std::string SettingValue::text() const {
  if (const auto on = flag()) return *on ? "true" : "false";
  if (const auto number = level()) {
    if (std::isfinite(*number) && std::floor(*number) == *number && std::fabs(*number) < 1e15) {
      return std::to_string(static_cast<long long>(*number));
    }
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, *number);
    return std::string(buffer, written.ptr);
  }
  return *textValue();
}

std::string SettingValue::words(MacSetting setting) const {
  if (const auto on = flag()) {
    switch (setting) {
      case MacSetting::muted:
        return *on ? "Muted" : "On";
      case MacSetting::dockHides:
        return *on ? "Hides automatically" : "Always shown";
      case MacSetting::appearance:
      case MacSetting::volume:
      case MacSetting::wifi:
      case MacSetting::wallpaper:
      case MacSetting::dockSize:
      case MacSetting::dockMagnifies:
      case MacSetting::dockPosition:
      case MacSetting::hiddenFiles:
      case MacSetting::fileExtensions:
      case MacSetting::pathBar:
      case MacSetting::statusBar:
      case MacSetting::screenshotFolder:
      case MacSetting::screenshotFormat:
      case MacSetting::defaultBrowser:
        return *on ? "On" : "Off";
    }
  }
  if (const auto number = level()) {
    const std::string whole = wholeLevelText(*number);
    return setting == MacSetting::volume || setting == MacSetting::dockSize ? whole + "%" : whole;
  }
  const std::string& text = *textValue();
  switch (setting) {
    case MacSetting::appearance:
    case MacSetting::dockPosition:
      return upperFirst(text);
    case MacSetting::wallpaper:
    case MacSetting::screenshotFolder: return ScopePlaces::lastComponentOf(text);
    case MacSetting::screenshotFormat:
      return text == "jpg" ? "JPEG" : upperAscii(text);
    case MacSetting::volume:
    case MacSetting::muted:
    case MacSetting::wifi:
    case MacSetting::dockHides:
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::hiddenFiles:
    case MacSetting::fileExtensions:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
    case MacSetting::defaultBrowser:
      return text;
  }
  return text;
}

bool SettingValue::matches(const SettingValue& other) const {
  if (value.index() != other.value.index()) return false;
  if (const auto on = flag()) return *on == *other.flag();
  if (const auto number = level()) return std::fabs(*number - *other.level()) < 0.75;
  const std::string& mine = *textValue();
  const std::string& theirs = *other.textValue();
  if (lowercased(mine) == lowercased(theirs)) return true;
  return mine.starts_with('/') && theirs.starts_with('/') && standardizedPath(mine) == standardizedPath(theirs);
}

std::string key(MacSetting setting) { return std::string(toString(setting)); }

std::string title(MacSetting setting) {
  switch (setting) {
    case MacSetting::appearance:
      return "Appearance";
    case MacSetting::volume:
      return "Volume";
    case MacSetting::muted:
      return "Sound";
    case MacSetting::wifi:
      return "Wi-Fi";
    case MacSetting::wallpaper:
      return "Wallpaper";
    case MacSetting::dockHides:
      return "Dock";
    case MacSetting::dockSize:
      return "Dock size";
    case MacSetting::dockMagnifies:
      return "Dock magnification";
    case MacSetting::dockPosition:
      return "Dock position";
    case MacSetting::hiddenFiles:
      return "Hidden files";
    case MacSetting::fileExtensions:
      return "File extensions";
    case MacSetting::pathBar:
      return "Path bar";
    case MacSetting::statusBar:
      return "Status bar";
    case MacSetting::screenshotFolder:
      return "Screenshots";
    case MacSetting::screenshotFormat:
      return "Screenshot format";
    case MacSetting::defaultBrowser:
      return "Default browser";
  }
  return {};
}

void encode(Encoder& encoder, const SettingValue& value) {
  if (const auto on = value.flag()) {
    encoder.oneCase("flag", [&](ObjectEncoder& o) { o.field("_0", *on); });
  } else if (const auto level = value.level()) {
    encoder.oneCase("level", [&](ObjectEncoder& o) { o.field("_0", *level); });
  } else {
    encoder.oneCase("text", [&](ObjectEncoder& o) { o.field("_0", *value.textValue()); });
  }
}

void decode(const Decoder& decoder, SettingValue& value) {
  const auto [name, payload] = decoder.oneCase({"flag", "level", "text"});
  const auto o = payload.object();
  if (name == "flag") {
    value = SettingValue::ofFlag(o.get<bool>("_0"));
  } else if (name == "level") {
    value = SettingValue::ofLevel(o.get<double>("_0"));
  } else {
    value = SettingValue::ofText(o.get<std::string>("_0"));
  }
}

}  // namespace ostrin

std::size_t std::hash<ostrin::SettingValue>::operator()(const ostrin::SettingValue& value) const noexcept {
  // Levels hash by their number, so 0.0 and -0.0, which compare equal, hash alike.
  if (const auto level = value.level()) return ostrin::hashFields(std::size_t{1}, *level == 0 ? 0.0 : *level);
  if (const auto on = value.flag()) return ostrin::hashFields(std::size_t{0}, *on);
  return ostrin::hashFields(std::size_t{2}, *value.textValue());
}
