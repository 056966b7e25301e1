#pragma once
// A page a run read, kept so that the sources under its answer can name it.

#include <cstddef>
#include <functional>
#include <string>

namespace ostrin::engine {

struct WebPage {
  std::string title;
  std::string address;

  bool operator==(const WebPage&) const = default;
};

}  // namespace ostrin::engine

template <>
struct std::hash<ostrin::engine::WebPage> {
  std::size_t operator()(const ostrin::engine::WebPage& value) const noexcept;
};
