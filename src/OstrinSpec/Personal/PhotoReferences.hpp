#pragma once
// Photos carried in the words of a request: lines under its first line such
// as "photo:" and an identifier, or "photos-named:" and the set's name. The
// photo card writes them when the person acts on the photos it shows; the run
// and the photo reader read them back, and readers of listed files skip them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::PhotoReferences {

inline constexpr std::string_view photoPrefix = "photo:";
inline constexpr std::string_view namedPrefix = "photos-named:";

struct Parsed {
  // In order of first appearance, without repeats or blanks.
  std::vector<std::string> ids;
  std::optional<std::string> name;

  bool operator==(const Parsed&) const = default;
};

// Begins with either prefix, letter case counting, nothing trimmed.
bool isPhotoLink(std::string_view text);
// The named line, then one photo line per identifier, as given.
std::vector<std::string> lines(const std::vector<std::string>& ids, const std::string& name);
// The photos and the set's name in the listed lines of a request.
Parsed parse(std::string_view text);

}  // namespace ostrin::PhotoReferences
