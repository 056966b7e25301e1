#include "OstrinSpec/Tools/ToolCall.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const ToolCall& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("tool", value.tool);
    o.field("arguments", value.arguments);
  });
}

void decode(const Decoder& decoder, ToolCall& value) {
  const auto o = decoder.object();
  value.tool = o.get<std::string>("tool");
  value.arguments = o.get<JSONValue::Object>("arguments");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ToolCall>::operator()(const ostrin::ToolCall& value) const noexcept {
  std::size_t seed = ostrin::hashOf(value.tool);
  for (const auto& [name, argument] : value.arguments) {
    ostrin::hashCombine(seed, ostrin::hashOf(name));
    ostrin::hashCombine(seed, ostrin::hashOf(argument));
  }
  return seed;
}
