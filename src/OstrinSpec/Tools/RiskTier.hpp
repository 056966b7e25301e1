#pragma once
// How much a step may harm, from reading to what is never done. Tiers are
// ordered by their integer, which is also their JSON form, so a tier compares
// with < and > as the engine's gate expects.

#include <array>
#include <cstdint>
#include <optional>

namespace ostrin {

enum class RiskTier { read = 0, reversibleWrite = 1, destructive = 2, outward = 3, forbidden = 4 };

constexpr int rawValue(RiskTier tier) {
  return static_cast<int>(tier);
}

// None for an integer outside 0 to 4.
constexpr std::optional<RiskTier> riskTierFromRawValue(std::int64_t value) {
  if (value < 0 || value > 4) return std::nullopt;
  return static_cast<RiskTier>(value);
}

// Every tier, lowest first.
inline constexpr std::array<RiskTier, 5> allRiskTiers{RiskTier::read, RiskTier::reversibleWrite, RiskTier::destructive,
                                                      RiskTier::outward, RiskTier::forbidden};

class Encoder;
class Decoder;
void encode(Encoder& encoder, RiskTier value);
void decode(const Decoder& decoder, RiskTier& value);

}  // namespace ostrin
