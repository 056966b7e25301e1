#pragma once
// What a step asks the person to approve before it runs: the question and its
// buttons, what would change and whether it can be put back, and what would
// leave the computer and where it would go. The person's answer names the
// request by its id; every other field may be changed on the run's own copy.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Network/Outbound.hpp"
#include "OstrinSpec/Tools/RiskTier.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct ApprovalRequest {
  UUID id;
  // The risk of the step being approved.
  RiskTier tier = RiskTier::read;
  // The question shown ("Use the internet for this?").
  std::string title;
  // What the step would change.
  std::vector<Change> changes;
  // The content the step carries, shown with the question.
  std::optional<std::string> payload;
  // The label of the button that grants ("Allow", "Continue").
  std::string confirmLabel;
  // Whether what the step does can be put back afterwards.
  bool undoable = false;
  // Why the question is asked.
  std::optional<std::string> reason;
  // The index of the plan step that asks.
  std::optional<std::int64_t> step;
  // The label of the button that refuses ("Don't Allow").
  std::optional<std::string> declineLabel;
  std::optional<std::string> note;
  // What would leave the computer and where it would go.
  std::vector<Outbound> outbound;
  // Who would see the computer's network address.
  std::optional<std::string> whoSeesAddress;

  bool operator==(const ApprovalRequest&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ApprovalRequest& value);
void decode(const Decoder& decoder, ApprovalRequest& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ApprovalRequest> {
  std::size_t operator()(const ostrin::ApprovalRequest& value) const noexcept;
};
