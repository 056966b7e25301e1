#pragma once
// Unpredictable bytes from the kernel, for identifiers that must never repeat
// or be guessed (run ids, change ids).

#include <cstddef>
#include <span>

namespace ostrin::platform {

// Fills the buffer from getrandom(2); blocks only until the kernel's pool is
// first seeded. Throws std::system_error when the kernel refuses.
void fillRandomBytes(std::span<std::byte> buffer);

}  // namespace ostrin::platform
