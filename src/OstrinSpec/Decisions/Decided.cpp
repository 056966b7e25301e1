#include "OstrinSpec/Decisions/Decided.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::Decided>::operator()(const ostrin::Decided& value) const noexcept {
  return ostrin::hashFields(value.answer, value.source, value.milliseconds);
}
