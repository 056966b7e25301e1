#include "OstrinSpec/Tools/RichResult.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <array>

namespace ostrin {
namespace {

using Cases = decltype(RichResult::result);

// The case names, in the order of the variant's alternatives.
constexpr std::array<std::string_view, std::variant_size_v<Cases>> caseNames{
    "places",  "fact", "files",  "storage",  "mac",    "weather", "agenda",
    "routine", "mail", "images", "settings", "photos", "balance"};

template <std::size_t I = 0>
Cases decodeCase(std::string_view name, const ObjectDecoder& payload) {
  using Case = std::variant_alternative_t<I, Cases>;
  if constexpr (I + 1 < std::variant_size_v<Cases>) {
    if (name != caseNames[I]) return decodeCase<I + 1>(name, payload);
  }
  return Case{payload.get<decltype(Case::payload)>("_0")};
}

}  // namespace

std::string_view RichResult::kind() const {
  return caseNames[result.index()];
}

void encode(Encoder& encoder, const RichResult& value) {
  std::visit([&](const auto& c) { encoder.oneCase(value.kind(), [&](ObjectEncoder& o) { o.field("_0", c.payload); }); },
             value.result);
}

void decode(const Decoder& decoder, RichResult& value) {
  const auto [name, payload] =
      decoder.oneCase({caseNames[0], caseNames[1], caseNames[2], caseNames[3], caseNames[4], caseNames[5], caseNames[6],
                       caseNames[7], caseNames[8], caseNames[9], caseNames[10], caseNames[11], caseNames[12]});
  value.result = decodeCase(name, payload.object());
}

}  // namespace ostrin

std::size_t std::hash<ostrin::RichResult>::operator()(const ostrin::RichResult& value) const noexcept {
  const std::size_t payload = std::visit([](const auto& c) { return ostrin::hashOf(c.payload); }, value.result);
  return ostrin::hashFields(value.result.index(), payload);
}
