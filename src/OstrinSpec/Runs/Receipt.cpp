#include "OstrinSpec/Runs/Receipt.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <utility>

namespace ostrin {

Receipt::Receipt(Outcome outcome, std::string answer, std::vector<Change> changes, bool undoable,
                 std::optional<std::set<UUID>> restorable, std::int64_t steps, std::int64_t modelCalls,
                 ModelUsage usage, std::int64_t milliseconds, std::int64_t egressCount, std::vector<SourceLink> sources,
                 std::optional<TurnContext> context)
    : outcome(outcome),
      answer(std::move(answer)),
      changes(std::move(changes)),
      undoable(undoable),
      restorable(restorable ? std::move(*restorable) : restorableByDefault(this->changes, undoable)),
      steps(steps),
      modelCalls(modelCalls),
      usage(usage),
      milliseconds(milliseconds),
      egressCount(egressCount),
      sources(std::move(sources)),
      context(std::move(context)) {}

std::set<UUID> Receipt::restorableByDefault(const std::vector<Change>& changes, bool undoable) {
  std::set<UUID> ids;
  if (!undoable) return ids;
  for (const auto& change : changes) ids.insert(change.id);
  return ids;
}

void encode(Encoder& encoder, const Receipt& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("outcome", value.outcome);
    o.field("answer", value.answer);
    o.field("changes", value.changes);
    o.field("undoable", value.undoable);
    o.field("restorable", std::vector<UUID>(value.restorable.begin(), value.restorable.end()));
    o.field("steps", value.steps);
    o.field("modelCalls", value.modelCalls);
    o.field("usage", value.usage);
    o.field("milliseconds", value.milliseconds);
    o.field("egressCount", value.egressCount);
    o.field("sources", value.sources);
    o.field("context", value.context);
  });
}

void decode(const Decoder& decoder, Receipt& value) {
  const auto o = decoder.object();
  value.outcome = o.get<Outcome>("outcome");
  value.answer = o.get<std::string>("answer");
  value.changes = o.get<std::vector<Change>>("changes");
  value.undoable = o.get<bool>("undoable");
  if (const auto restorable = o.get<std::optional<std::vector<UUID>>>("restorable")) {
    value.restorable = std::set<UUID>(restorable->begin(), restorable->end());
  } else {
    value.restorable = Receipt::restorableByDefault(value.changes, value.undoable);
  }
  value.steps = o.get<std::int64_t>("steps");
  value.modelCalls = o.get<std::int64_t>("modelCalls");
  value.usage = o.get<ModelUsage>("usage");
  value.milliseconds = o.get<std::int64_t>("milliseconds");
  value.egressCount = o.get<std::int64_t>("egressCount");
  value.sources = o.getOr<std::vector<SourceLink>>("sources", {});
  value.context = o.get<std::optional<TurnContext>>("context");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::Receipt>::operator()(const ostrin::Receipt& value) const noexcept {
  // The set is ordered, so equal receipts list their ids alike.
  const std::vector<ostrin::UUID> restorable(value.restorable.begin(), value.restorable.end());
  return ostrin::hashFields(value.outcome, value.answer, value.changes, value.undoable, restorable, value.steps,
                            value.modelCalls, value.usage, value.milliseconds, value.egressCount, value.sources,
                            value.context);
}
