#pragma once
// One parameter of a tool as the model is shown it: the argument's name, what
// it is for, what it stands for and how it may be given.

#include "OstrinSpec/Tools/ParameterRole.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ostrin {

struct ToolParameter {
  // The argument's name in a tool call.
  std::string name;
  // The description the model reads.
  std::string phrase;
  ParameterRole role = ParameterRole::text;
  bool isOptional = false;
  bool isList = false;
  // The value is sent off this computer.
  bool leavesDevice = false;
  // The fixed values the argument may take; empty when it is free.
  std::vector<std::string> options;

  bool operator==(const ToolParameter&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ToolParameter> {
  std::size_t operator()(const ostrin::ToolParameter& value) const noexcept;
};
