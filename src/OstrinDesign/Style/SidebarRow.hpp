#pragma once
// A sidebar row as data: its title, its icon (a symbol or a folder's own
// icon), and what stands at its trailing end, a count, a badge or nothing.
// The sidebar and the file home draw rows from it; the text of the trailing
// part is written here so both write counts the same way.

#include "OstrinSpec/Language/Locale.hpp"

#include <cstdint>
#include <string>
#include <variant>

namespace ostrin {

struct SidebarRow {
  struct Count {
    std::int64_t value = 0;
    bool operator==(const Count&) const = default;
  };
  struct Badge {
    std::string text;
    bool operator==(const Badge&) const = default;
  };
  struct None {
    bool operator==(const None&) const = default;
  };
  using Trailing = std::variant<Count, Badge, None>;

  struct Symbol {
    std::string name;
    bool operator==(const Symbol&) const = default;
  };
  struct FolderImage {
    std::string path;
    bool operator==(const FolderImage&) const = default;
  };
  using Icon = std::variant<Symbol, FolderImage>;

  std::string title;
  Icon icon;
  Trailing trailing = None{};
  bool selected = false;

  bool operator==(const SidebarRow&) const = default;
};

// The trailing text: a count with the locale's grouping, a badge as it is,
// nothing for none.
std::string trailingText(const SidebarRow::Trailing& trailing, const Locale& locale);

}  // namespace ostrin
