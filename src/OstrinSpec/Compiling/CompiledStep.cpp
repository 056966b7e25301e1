#include "OstrinSpec/Compiling/CompiledStep.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::CompiledStep>::operator()(const ostrin::CompiledStep& value) const noexcept {
  return ostrin::hashFields(value.call, value.sentence, value.tier, value.asks, value.reason, value.payload,
                            value.confirm, value.noSkips, value.waitsWhenAlone);
}
