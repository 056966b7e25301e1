#pragma once
// One batch of typed items that a step hands to later steps of the same run,
// so that events, notes or page texts travel as data rather than as words.

#include "OstrinSpec/Coding/JSONValue.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ostrin {

struct Records {
  // What the items are ("events", "notes", "web text"…), chosen by the
  // domain that makes them and compared as exact text.
  std::string kind;
  std::vector<JSONValue> items;

  bool operator==(const Records&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const Records& value);
void decode(const Decoder& decoder, Records& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::Records> {
  std::size_t operator()(const ostrin::Records& value) const noexcept;
};
