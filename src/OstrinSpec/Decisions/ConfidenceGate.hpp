#pragma once
// The gate between an answer and what the engine does with it: per risk tier
// the lowest confidence that acts and the lowest that asks the person first;
// anything less escalates. The riskier the step, the surer the answer must be.

#include "OstrinSpec/Tools/RiskTier.hpp"
#include "OstrinSpec/Decisions/Verdict.hpp"

#include <cstddef>
#include <functional>
#include <map>

namespace ostrin {

struct ConfidenceGate {
  struct Thresholds {
    // The lowest confidence that acts.
    double act = 0;
    // The lowest confidence that asks for confirmation.
    double confirm = 0;

    bool operator==(const Thresholds&) const = default;
  };

  std::map<RiskTier, Thresholds> byTier;

  // A tier the table lacks escalates every confidence, as does a confidence
  // that is not a number.
  Verdict verdict(RiskTier tier, double confidence) const;

  // The default table. A threshold of 2.0 is beyond any confidence: a
  // destructive or outward step is at best confirmed, a forbidden one always
  // escalates.
  static const ConfidenceGate& standard();

  bool operator==(const ConfidenceGate&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ConfidenceGate::Thresholds> {
  std::size_t operator()(const ostrin::ConfidenceGate::Thresholds& value) const noexcept;
};
template <>
struct std::hash<ostrin::ConfidenceGate> {
  std::size_t operator()(const ostrin::ConfidenceGate& value) const noexcept;
};
