#include "OstrinSpec/Tools/RiskTier.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

namespace ostrin {

void encode(Encoder& encoder, RiskTier value) {
  encoder.integer(rawValue(value));
}

void decode(const Decoder& decoder, RiskTier& value) {
  const auto tier = riskTierFromRawValue(decoder.integer());
  if (!tier) decoder.fail("holds a number that is no risk tier (0 to 4)");
  value = *tier;
}

}  // namespace ostrin
