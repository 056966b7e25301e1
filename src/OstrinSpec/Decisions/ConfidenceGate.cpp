#include "OstrinSpec/Decisions/ConfidenceGate.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

Verdict ConfidenceGate::verdict(RiskTier tier, double confidence) const {
  Thresholds thresholds{2.0, 2.0};
  if (const auto found = byTier.find(tier); found != byTier.end()) thresholds = found->second;
  if (confidence >= thresholds.act) return Verdict::act;
  if (confidence >= thresholds.confirm) return Verdict::confirm;
  return Verdict::escalate;
}

const ConfidenceGate& ConfidenceGate::standard() {
  static const ConfidenceGate gate{{
      {RiskTier::read, {0.6, 0.4}},
      {RiskTier::reversibleWrite, {0.8, 0.5}},
      {RiskTier::destructive, {2.0, 0.5}},
      {RiskTier::outward, {2.0, 0.5}},
      {RiskTier::forbidden, {2.0, 2.0}},
  }};
  return gate;
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ConfidenceGate::Thresholds>::operator()(
    const ostrin::ConfidenceGate::Thresholds& value) const noexcept {
  return ostrin::hashFields(value.act, value.confirm);
}

std::size_t std::hash<ostrin::ConfidenceGate>::operator()(const ostrin::ConfidenceGate& value) const noexcept {
  std::size_t seed = value.byTier.size();
  for (const auto& [tier, thresholds] : value.byTier) ostrin::hashCombine(seed, ostrin::hashFields(tier, thresholds));
  return seed;
}
