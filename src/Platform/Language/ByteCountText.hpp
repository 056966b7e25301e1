#pragma once
// Byte counts written for people, in the two styles answers use: memory sizes
// in binary units and file sizes in decimal units. Health texts and the
// answers about the Mac share these so a count reads the same everywhere.

#include <cstdint>
#include <string>

namespace ostrin::platform {

// Binary units (1 KB is 1024 bytes); zero is "Zero KB".
std::string memoryByteCount(std::uint64_t bytes);
// Decimal units (1 KB is 1000 bytes); zero is "0 bytes".
std::string fileByteCount(std::uint64_t bytes);

}  // namespace ostrin::platform
