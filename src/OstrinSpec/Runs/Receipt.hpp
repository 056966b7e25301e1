#pragma once
// The summary of one finished run: how it ended, the answer shown, every
// change made and which can be put back, what the run cost, the sources under
// the answer, and what the next request inherits. Stored, so its JSON form is
// fixed.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Model/ModelUsage.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Network/SourceLink.hpp"
#include "OstrinSpec/Runs/TurnContext.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrin {

struct Receipt {
  Receipt() = default;
  // Without restorable, every change can be put back when the run is
  // undoable, and none when it is not.
  Receipt(Outcome outcome, std::string answer, std::vector<Change> changes, bool undoable,
          std::optional<std::set<UUID>> restorable, std::int64_t steps, std::int64_t modelCalls, ModelUsage usage,
          std::int64_t milliseconds, std::int64_t egressCount, std::vector<SourceLink> sources,
          std::optional<TurnContext> context);

  Outcome outcome = Outcome::answered;
  std::string answer;
  // Every change the run made, in order.
  std::vector<Change> changes;
  // Whether the run can be put back.
  bool undoable = false;
  // The ids of the changes that can be put back.
  std::set<UUID> restorable;
  // Steps carried out.
  std::int64_t steps = 0;
  // Language-model calls made.
  std::int64_t modelCalls = 0;
  // Tokens in and out over all model calls.
  ModelUsage usage;
  std::int64_t milliseconds = 0;
  // Requests that left the Mac during the run.
  std::int64_t egressCount = 0;
  // The sources shown under the answer.
  std::vector<SourceLink> sources;
  // What the next request inherits from this one.
  std::optional<TurnContext> context;

  // The ids of every change when undoable, else none.
  static std::set<UUID> restorableByDefault(const std::vector<Change>& changes, bool undoable);

  bool operator==(const Receipt&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const Receipt& value);
void decode(const Decoder& decoder, Receipt& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::Receipt> {
  std::size_t operator()(const ostrin::Receipt& value) const noexcept;
};
