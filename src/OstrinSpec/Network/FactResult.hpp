#pragma once
// An encyclopedia answer as the fact card shows it: the article's title,
// description line, opening text, address and site, with its picture.

#include "OstrinSpec/Network/WebImage.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct FactResult {
  std::string title;
  // The short description line.
  std::string description;
  // The article's opening text.
  std::string summary;
  // The address of the article.
  std::string url;
  // The name of the site it came from.
  std::string source;
  std::optional<WebImage> image;

  bool operator==(const FactResult&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const FactResult& value);
void decode(const Decoder& decoder, FactResult& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::FactResult> {
  std::size_t operator()(const ostrin::FactResult& value) const noexcept;
};
