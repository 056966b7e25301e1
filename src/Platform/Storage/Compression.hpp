#pragma once
// Bytes packed with zlib for storage, and unpacked with a ceiling so that a
// damaged or hostile blob cannot make a reader allocate without end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// None only when zlib fails.
std::optional<std::vector<std::uint8_t>> zlibCompressed(std::string_view bytes);
// None when the bytes are not one whole zlib stream or unpack to more than
// `limit` bytes.
std::optional<std::vector<std::uint8_t>> zlibExpanded(const std::uint8_t* bytes, std::size_t size, std::size_t limit);

}  // namespace ostrin::platform
