#pragma once
// Text selected in another app and handed to a request, with the app's name
// when known. A run reads only a bounded amount of it, so a huge selection
// cannot swamp the model's context.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct AttachedText {
  // The most characters of attached text a run reads.
  static constexpr std::size_t limit = 40000;

  // The selected text.
  std::string text;
  // The name of the app it came from.
  std::optional<std::string> source;

  // Where the text came from, as the engine's answers name it: "the text
  // selected in " and the app's name, or "another app".
  std::string origin() const;
  // What a run reads: the text without white space and line ends at either
  // end, cut to its first `limit` characters.
  std::string limitedText() const;

  bool operator==(const AttachedText&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const AttachedText& value);
void decode(const Decoder& decoder, AttachedText& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::AttachedText> {
  std::size_t operator()(const ostrin::AttachedText& value) const noexcept;
};
