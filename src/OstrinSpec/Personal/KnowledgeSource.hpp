#pragma once
// The kinds of the person's data that the local index can take in. Their raw
// texts are stored in the index itself, so they must never change.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class KnowledgeSource { files, images, calendar, reminders, contacts, mail, notes, photos };

template <>
struct RawValues<KnowledgeSource> {
  static constexpr std::array<std::string_view, 8> texts{"files",    "images", "calendar", "reminders",
                                                         "contacts", "mail",   "notes",    "photos"};
};

}  // namespace ostrin
