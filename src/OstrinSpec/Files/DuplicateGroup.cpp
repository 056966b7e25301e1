#include "OstrinSpec/Files/DuplicateGroup.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {
namespace {

std::uint64_t spareCopies(const DuplicateGroup& group) {
  return group.items.empty() ? 0 : group.items.size() - 1;
}

}  // namespace

std::uint64_t DuplicateGroup::extraBytes() const {
  return spareCopies(*this) * size;
}

std::uint64_t DuplicateGroup::copyLength() const {
  return items.empty() ? size : items.front().contentLength();
}

std::uint64_t DuplicateGroup::extraLength() const {
  return spareCopies(*this) * copyLength();
}

void encode(Encoder& encoder, const DuplicateGroup& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("fingerprint", value.fingerprint);
    o.field("size", value.size);
    o.field("items", value.items);
  });
}

void decode(const Decoder& decoder, DuplicateGroup& value) {
  const auto o = decoder.object();
  value.fingerprint = o.get<std::string>("fingerprint");
  value.size = o.get<std::uint64_t>("size");
  value.items = o.get<std::vector<FileItem>>("items");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::DuplicateGroup>::operator()(const ostrin::DuplicateGroup& value) const noexcept {
  return ostrin::hashFields(value.fingerprint, value.size, value.items);
}

std::size_t std::hash<ostrin::DuplicateLook>::operator()(const ostrin::DuplicateLook& value) const noexcept {
  return ostrin::hashFields(value.groups, value.isComplete);
}
