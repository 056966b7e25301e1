#pragma once
// A reference to one item of a domain other than files (a calendar event, a
// note, a routine): how such items are named across records and undo payloads.

#include <cstddef>
#include <functional>
#include <string>

namespace ostrin {

class Encoder;
class Decoder;

struct ItemReference {
  std::string domain;  // "calendar"
  std::string kind;    // the sort of item in that domain, "event"
  std::string id;      // the domain's own identifier of the item

  // domain:kind:id, "calendar:event:E1".
  std::string key() const { return domain + ":" + kind + ":" + id; }

  bool operator==(const ItemReference&) const = default;
};

void encode(Encoder& encoder, const ItemReference& value);
void decode(const Decoder& decoder, ItemReference& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ItemReference> {
  std::size_t operator()(const ostrin::ItemReference& value) const noexcept;
};
