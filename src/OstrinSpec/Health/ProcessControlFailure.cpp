#include "OstrinSpec/Health/ProcessControlFailure.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

ProcessControlFailure::~ProcessControlFailure() = default;

const char* ProcessControlFailure::what() const noexcept {
  if (const auto* failed = std::get_if<Failed>(&value)) return failed->_0.c_str();
  return std::holds_alternative<Gone>(value) ? "gone" : "notAllowed";
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ProcessControlFailure>::operator()(const ostrin::ProcessControlFailure& value) const noexcept {
  const auto* failed = std::get_if<ostrin::ProcessControlFailure::Failed>(&value.value);
  return ostrin::hashFields(value.value.index(), failed ? failed->_0 : std::string());
}
