#pragma once
// One typed question the engine settled, by a rule or by the model, with the
// answer, how confident it was and what the confidence gate made of it. Runs
// report these to the interface, which lists how a request was decided.

#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Decisions/Verdict.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ostrin {

struct DecisionRecord {
  // Who decided: code, or the decision model.
  enum class Source { rule, model };

  // The question as it was put.
  std::string question;
  std::string answer;
  // May be changed after construction.
  double confidence = 0;
  Source source = Source::rule;
  Verdict verdict = Verdict::escalate;
  // Time taken to decide; may be changed after construction.
  std::int64_t milliseconds = 0;

  bool operator==(const DecisionRecord&) const = default;
};

template <>
struct RawValues<DecisionRecord::Source> {
  static constexpr std::array<std::string_view, 2> texts{"rule", "model"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const DecisionRecord& value);
void decode(const Decoder& decoder, DecisionRecord& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::DecisionRecord> {
  std::size_t operator()(const ostrin::DecisionRecord& value) const noexcept;
};
