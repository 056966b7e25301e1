#pragma once
// Bytes read from files turned into UTF-8 text, in the encodings that plain
// text documents come in: UTF-8 itself, UTF-16 of either byte order, and the
// single-byte Windows-1252 and ISO Latin 1. A decoder that meets bytes its
// encoding does not allow answers none rather than guessing, so the caller
// can try the next encoding or call the bytes no text at all.

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::platform {

// Appends the character encoded as UTF-8 (one to four bytes).
void appendUTF8(std::string& out, char32_t c);

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool isValidUTF8(std::string_view bytes);

// UTF-16 in the given byte order, without a byte order mark being special:
// a mark at the start decodes to U+FEFF like any other character. None for
// an odd number of bytes or a surrogate without its partner.
std::optional<std::string> decodeUTF16(std::string_view bytes, bool bigEndian);

// Windows-1252; none when a byte is one of the five the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<std::string> decodeWindows1252(std::string_view bytes);

// ISO Latin 1, which gives every byte a character.
std::string decodeLatin1(std::string_view bytes);

}  // namespace ostrin::platform
