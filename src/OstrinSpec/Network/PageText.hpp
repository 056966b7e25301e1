#pragma once
// The readable text of one web page, with the address that finally answered and the page's title.

#include <cstddef>
#include <functional>
#include <string>

namespace ostrin {

struct PageText {
  std::string url;
  std::string title;
  std::string text;

  bool operator==(const PageText&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const PageText& value);
void decode(const Decoder& decoder, PageText& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::PageText> {
  std::size_t operator()(const ostrin::PageText& value) const noexcept;
};
