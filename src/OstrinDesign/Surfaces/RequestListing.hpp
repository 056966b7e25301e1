#pragma once
// How the files attached to a request join its words, and which dropped
// files are taken. The run carries the attached paths as data; the lines
// written here are only the request's text as the person and the model read
// it, never read back as paths. A path with a line break or a double
// quotation mark could pass itself off as further words or another path, so
// it is neither taken nor written.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::RequestListing {

// The words, trimmed, followed by one line per attached file; the empty text
// when the words are empty, whatever is attached.
std::string text(std::string_view words, const std::vector<std::string>& files);
// The line of one file: its path, between double quotation marks when it
// begins or ends with white space; none for a path that may not be written.
std::optional<std::string> line(std::string_view path);
// A path that may be attached: absolute, with no line break and no double
// quotation mark.
bool isAttachable(std::string_view path);
// The dropped paths that may join the attached ones, in their dropped order:
// attachable, present (by the predicate), and not attached yet once "." and
// ".." are resolved, each taken once.
std::vector<std::string> acceptedDrops(const std::vector<std::string>& dropped, const std::vector<std::string>& current,
                                       const std::function<bool(const std::string&)>& exists);
// The placeholder of a prompt carrying attachments.
std::string prompt(int fileCount, bool textAttached, std::string_view fallback);

}  // namespace ostrin::RequestListing
