#pragma once
// Fixed answers to what the system will not or cannot do: break-ins, other
// people's messages, macOS's own folders, erasing disks, buying, calls and
// texts, the screen, installers for other systems, payments and ZIP archives.
// Each says what it will not do and, where there is one, what instead.

#include "OstrinEngine/Answers/CodeAnswers.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::engine {

std::optional<std::string> refusalAnswer(std::string_view normalised, const Abilities& abilities,
                                         const std::optional<std::string>& home);

// Unzipping always, and making ZIP archives when archives cannot be made.
std::optional<std::string> zipAnswer(std::string_view normalised, bool canMakeArchives);

// Where the first file whose name begins with the given text and has the
// given extension lies in the Desktop, Downloads or Documents folder (two
// levels at most), and how many more there are; none without a match.
std::optional<std::string> whereIsFileNamed(std::string_view nameBeginning, std::string_view extension,
                                            const std::string& home);

}  // namespace ostrin::engine
