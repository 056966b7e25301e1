#pragma once
// Small operations over item names and items that the file tools share: is an
// item there, may a name be shown as it is, and renaming that never replaces
// an item.

#include "Platform/Files/ExclusiveRename.hpp"

#include <string>
#include <string_view>

namespace ostrin {

// Renames from to to without ever replacing an item; returns 0 or the
// system's error number (EEXIST when an item is at the target). Never throws;
// callers word its error numbers themselves.
using platform::renameExclusive;

// Something is at the path; a link is not followed, so a dangling link counts.
bool itemExists(const std::string& path);

// Some character is a control or format character (a tab, a direction mark…),
// or the text is not valid UTF-8.
bool hasControlCharacters(std::string_view text);

// Put in place of each direction mark by withoutDirectionMarks.
inline constexpr std::string_view replacementMark = "\uFFFD";

// The text with each of the twelve direction marks (U+061C, U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069) replaced by replacementMark, so that a
// shown name cannot reverse the order of its own characters, for example to
// disguise its extension.
std::string withoutDirectionMarks(std::string_view text);

}  // namespace ostrin
