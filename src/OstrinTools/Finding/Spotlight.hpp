#pragma once
// The file tools' one way of asking a metadata index: one query text, one
// folder, a limit on answers and a time limit, answered on the calling
// thread; the escaping of values inside query texts; and whether the index
// covers a folder at all. This computer has no such index yet, so every
// question goes unanswered and every search walks its folders; the searches
// are written so that an index can answer them once there is one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools::Spotlight {

struct Hits {
  // In the order the index gives them.
  std::vector<std::string> paths;
  // The limit was reached or the question did not finish in time, so items
  // may be missing.
  bool isPartial = false;

  bool operator==(const Hits&) const = default;
};

// None: the question could not be asked.
std::optional<Hits> gather(const std::string& query, const std::string& folder, std::int64_t limit, double seconds);

// Whether the index answers for the folder: one hit for any item within a
// second.
bool isIndexed(const std::string& folder);

// A backslash before every backslash, double quote and asterisk.
std::string escape(std::string_view text);

}  // namespace ostrin::tools::Spotlight
