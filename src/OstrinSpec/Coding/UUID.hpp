#pragma once
// Identifiers of runs, approvals and changes: 128 random bits, written in the
// standard 8-4-4-4-12 form in upper case and read in either case. Because an
// identifier may later name a file, text from outside becomes a UUID only
// through fromString, which accepts nothing but that form.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

class UUID {
 public:
  using Bytes = std::array<std::uint8_t, 16>;

  // The nil identifier (all zero bits); records start with it before decoding.
  constexpr UUID() = default;
  constexpr explicit UUID(const Bytes& bytes) : bytes_(bytes) {}

  // A new version-4 identifier from the kernel's random source.
  static UUID random();
  static std::optional<UUID> fromString(std::string_view text);

  // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"
  std::string text() const;
  const Bytes& bytes() const { return bytes_; }

  auto operator<=>(const UUID&) const = default;

 private:
  Bytes bytes_{};
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::UUID> {
  std::size_t operator()(const ostrin::UUID& id) const noexcept;
};
