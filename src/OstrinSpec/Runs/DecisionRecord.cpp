#include "OstrinSpec/Runs/DecisionRecord.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const DecisionRecord& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("question", value.question);
    o.field("answer", value.answer);
    o.field("confidence", value.confidence);
    o.field("source", value.source);
    o.field("verdict", value.verdict);
    o.field("milliseconds", value.milliseconds);
  });
}

void decode(const Decoder& decoder, DecisionRecord& value) {
  const auto o = decoder.object();
  value.question = o.get<std::string>("question");
  value.answer = o.get<std::string>("answer");
  value.confidence = o.get<double>("confidence");
  value.source = o.get<DecisionRecord::Source>("source");
  value.verdict = o.get<Verdict>("verdict");
  value.milliseconds = o.get<std::int64_t>("milliseconds");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::DecisionRecord>::operator()(const ostrin::DecisionRecord& value) const noexcept {
  return ostrin::hashFields(value.question, value.answer, value.confidence, value.source, value.verdict,
                            value.milliseconds);
}
