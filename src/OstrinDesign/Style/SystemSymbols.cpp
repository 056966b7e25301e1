#include "OstrinDesign/Style/SystemSymbols.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace ostrin {
namespace {

// Sorted by symbol for the binary search below.
constexpr std::array<std::pair<std::string_view, std::string_view>, 46> symbolIcons{{
    {"archivebox", "package-x-generic"},
    {"arrow.down.circle", "folder-download"},
    {"arrow.up", "go-up"},
    {"arrow.up.forward.app", "system-run"},
    {"books.vertical", "accessories-dictionary"},
    {"calendar", "x-office-calendar"},
    {"calendar.badge.clock", "appointment-soon"},
    {"camera.viewfinder", "applets-screenshooter"},
    {"checklist", "view-list"},
    {"chevron.right", "go-next"},
    {"clock", "document-open-recent"},
    {"clock.arrow.circlepath", "document-open-recent"},
    {"doc.on.clipboard", "edit-paste"},
    {"doc.on.doc", "edit-copy"},
    {"doc.text", "x-office-document"},
    {"exclamationmark.triangle", "dialog-warning"},
    {"externaldrive", "drive-harddisk"},
    {"eye", "security-medium"},
    {"film", "video-x-generic"},
    {"film.stack", "video-x-generic"},
    {"folder", "folder"},
    {"folder.badge.gearshape", "folder-saved-search"},
    {"gauge.with.dots.needle.67percent", "utilities-system-monitor"},
    {"gearshape", "preferences-system"},
    {"hand.raised", "preferences-system-privacy"},
    {"hourglass", "appointment-missed"},
    {"house", "user-home"},
    {"info.circle", "dialog-information"},
    {"internaldrive", "drive-harddisk"},
    {"music.note", "audio-x-generic"},
    {"note.text", "accessories-text-editor"},
    {"paperplane", "mail-send"},
    {"pencil", "document-edit"},
    {"photo.on.rectangle", "image-x-generic"},
    {"plus.square.on.square", "edit-copy"},
    {"power", "system-shutdown"},
    {"questionmark.bubble", "dialog-question"},
    {"questionmark.folder", "folder-visiting"},
    {"shippingbox", "package-x-generic"},
    {"sparkles", "starred"},
    {"square.and.pencil", "document-edit"},
    {"square.grid.2x2", "view-app-grid"},
    {"stop.fill", "media-playback-stop"},
    {"trash", "user-trash"},
    {"xmark.app", "application-exit"},
    {"xmark.circle.fill", "window-close"},
}};

}  // namespace

std::string themeIconName(std::string_view symbol) {
  const auto found = std::lower_bound(symbolIcons.begin(), symbolIcons.end(), symbol,
                                      [](const auto& entry, std::string_view name) { return entry.first < name; });
  if (found != symbolIcons.end() && found->first == symbol) return std::string(found->second);
  return "emblem-generic";
}

std::string mimeIconName(std::string_view mimeType) {
  std::string name(mimeType);
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

}  // namespace ostrin
