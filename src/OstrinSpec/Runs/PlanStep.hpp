#pragma once
// One step of a proposed or revised plan as the person sees it on the plan
// card: which tool it calls, in which domain, told as a sentence, at what risk.
// A step is known by its index in its plan.

#include "OstrinSpec/Tools/RiskTier.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ostrin {

struct PlanStep {
  // The step's position in its plan, and its identity.
  std::int64_t index = 0;
  // The name of the tool it calls ("find_files").
  std::string tool;
  // The tool's domain.
  std::string domain;
  // The step told as a sentence for the person.
  std::string sentence;
  // May be changed after construction.
  RiskTier tier = RiskTier::read;

  bool operator==(const PlanStep&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const PlanStep& value);
void decode(const Decoder& decoder, PlanStep& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::PlanStep> {
  std::size_t operator()(const ostrin::PlanStep& value) const noexcept;
};
