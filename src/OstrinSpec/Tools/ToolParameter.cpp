#include "OstrinSpec/Tools/ToolParameter.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::ToolParameter>::operator()(const ostrin::ToolParameter& value) const noexcept {
  return ostrin::hashFields(value.name, value.phrase, value.role, value.isOptional, value.isList, value.leavesDevice,
                            value.options);
}
