#pragma once
// Reading binary property lists ("bplist00"), the form other programs and
// other copies of the settings may leave a settings file in. The values come
// out in the shape the XML form gives, so the settings store keeps them and
// writes them back as XML. Nothing in the bytes is trusted: every offset,
// count and reference is checked against the data before it is followed, a
// collection that holds itself is refused, and so are values the XML form
// cannot hold (null, sets, archive references, 128-bit integers).

#include "Ostrin_Kivo/Settings/PlistNode.hpp"

#include <stdexcept>
#include <string_view>

namespace ostrin::kivo {

// Why the bytes are no binary property list this reader takes; what() names
// the fault and, where there is one, the byte offset it was found at.
struct BinaryPlistError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// True when the bytes begin as a binary property list does.
bool isBinaryPlist(std::string_view bytes);

// The top value of the list. Throws BinaryPlistError.
PlistNode readBinaryPlist(std::string_view bytes);

}  // namespace ostrin::kivo
