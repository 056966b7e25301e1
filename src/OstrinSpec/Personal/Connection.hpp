#pragma once
// The person's data that the application reaches only with the system's
// permission, and every fixed text and address shown about each source: its
// title, what the application does with it, what is said when access is
// refused, and where in System Settings to allow it later. The kinds of source
// the local index reads get their titles, symbols and descriptions here too.

#include "OstrinSpec/Personal/KnowledgeSource.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

enum class Connection { calendar, reminders, contacts, photos, mail, notes };

template <>
struct RawValues<Connection> {
  static constexpr std::array<std::string_view, 6> texts{"calendar", "reminders", "contacts",
                                                         "photos",   "mail",      "notes"};
};

// The source's name: "Calendar".
std::string title(Connection connection);
// How a sentence names it: "your calendar", "Mail".
std::string objectPhrase(Connection connection);
// The way to its switch in System Settings.
std::string settingsPath(Connection connection);
// The bundle identifier of the system app that keeps the data.
std::string appBundleID(Connection connection);
// What the application does with the source, for its permission sheet.
std::string explanation(Connection connection);
// "Connect Calendar".
std::string connectTitle(Connection connection);
// Said when access is refused, with the way to allow it later.
std::string refusedText(Connection connection);
// The System Settings address of the source's privacy pane.
std::string privacyPaneAddress(Connection connection);

// "Ostrin needs your permission to <purpose>."
std::string needsPermissionSentence(std::string_view purpose);

// What the knowledge page shows of each kind of source the index reads.
std::string title(KnowledgeSource source);
// A system symbol name.
std::string symbolName(KnowledgeSource source);
// One line on what the index takes from the source.
std::string summary(KnowledgeSource source);
// The permission the source needs; none for files and text in pictures.
std::optional<Connection> connection(KnowledgeSource source);
// Every source but photos, in order: those the index keeps passages of.
const std::vector<KnowledgeSource>& passageSources();
// Files, images, calendar, reminders and contacts: the rows the knowledge
// page shows before the index has reported on them.
const std::vector<KnowledgeSource>& firstFive();

}  // namespace ostrin
