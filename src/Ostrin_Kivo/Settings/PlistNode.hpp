#pragma once
// One property-list value as the settings file keeps it, in the shape of its
// XML form: the element name ("true", "false", "string", "array", "dict",
// "key", "integer", "real", "date", "data"), its text and its elements. A
// dictionary's elements alternate keys and values. Binary files are read
// into the same shape, so every value is written back as XML.

#include <string>
#include <vector>

namespace ostrin::kivo {

struct PlistNode {
  std::string element;
  std::string text;
  std::vector<PlistNode> children;

  bool operator==(const PlistNode&) const = default;
};

}  // namespace ostrin::kivo
