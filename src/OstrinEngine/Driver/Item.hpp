#pragma once
// One file-system item as the engine shows it: the path as it was reached,
// whether it is a folder (a package or bundle counts), and its size.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ostrin::engine {

struct Item {
  // As reached from what was asked; links are not resolved.
  std::string path;
  // False for anything else and when unknown.
  bool isFolder = false;
  // The size the file system reports; 0 when it reports none.
  std::int64_t bytes = 0;

  bool operator==(const Item&) const = default;
};

}  // namespace ostrin::engine

template <>
struct std::hash<ostrin::engine::Item> {
  std::size_t operator()(const ostrin::engine::Item& item) const noexcept;
};
