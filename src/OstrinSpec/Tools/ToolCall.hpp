#pragma once
// A call of a tool as the model or a request compiler writes it: the tool's
// name and its arguments as JSON values by name.

#include "OstrinSpec/Coding/JSONValue.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace ostrin {

struct ToolCall {
  // The tool's specification name ("find_files").
  std::string tool;
  JSONValue::Object arguments;

  bool operator==(const ToolCall&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ToolCall& value);
void decode(const Decoder& decoder, ToolCall& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ToolCall> {
  std::size_t operator()(const ostrin::ToolCall& value) const noexcept;
};
