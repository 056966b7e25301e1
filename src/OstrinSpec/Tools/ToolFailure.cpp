#include "OstrinSpec/Tools/ToolFailure.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

ToolFailure::~ToolFailure() = default;

const char* ToolFailure::what() const noexcept {
  return message.c_str();
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ToolFailure>::operator()(const ostrin::ToolFailure& value) const noexcept {
  return ostrin::hashFields(value.kind, value.message);
}
