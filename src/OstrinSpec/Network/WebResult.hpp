#pragma once
// One web search result: its title, its address and the few words the search showed of it.

#include <cstddef>
#include <functional>
#include <string>

namespace ostrin {

struct WebResult {
  std::string title;
  std::string url;
  std::string snippet;

  bool operator==(const WebResult&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const WebResult& value);
void decode(const Decoder& decoder, WebResult& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::WebResult> {
  std::size_t operator()(const ostrin::WebResult& value) const noexcept;
};
