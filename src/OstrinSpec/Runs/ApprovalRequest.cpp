#include "OstrinSpec/Runs/ApprovalRequest.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const ApprovalRequest& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("tier", value.tier);
    o.field("title", value.title);
    o.field("changes", value.changes);
    o.field("payload", value.payload);
    o.field("confirmLabel", value.confirmLabel);
    o.field("undoable", value.undoable);
    o.field("reason", value.reason);
    o.field("step", value.step);
    o.field("declineLabel", value.declineLabel);
    o.field("note", value.note);
    o.field("outbound", value.outbound);
    o.field("whoSeesAddress", value.whoSeesAddress);
  });
}

void decode(const Decoder& decoder, ApprovalRequest& value) {
  const auto o = decoder.object();
  value.id = o.get<UUID>("id");
  value.tier = o.get<RiskTier>("tier");
  value.title = o.get<std::string>("title");
  value.changes = o.get<std::vector<Change>>("changes");
  value.payload = o.get<std::optional<std::string>>("payload");
  value.confirmLabel = o.get<std::string>("confirmLabel");
  value.undoable = o.get<bool>("undoable");
  value.reason = o.get<std::optional<std::string>>("reason");
  value.step = o.get<std::optional<std::int64_t>>("step");
  value.declineLabel = o.get<std::optional<std::string>>("declineLabel");
  value.note = o.get<std::optional<std::string>>("note");
  value.outbound = o.getOr<std::vector<Outbound>>("outbound", {});
  value.whoSeesAddress = o.get<std::optional<std::string>>("whoSeesAddress");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ApprovalRequest>::operator()(const ostrin::ApprovalRequest& value) const noexcept {
  return ostrin::hashFields(value.id, value.tier, value.title, value.changes, value.payload, value.confirmLabel,
                            value.undoable, value.reason, value.step, value.declineLabel, value.note, value.outbound,
                            value.whoSeesAddress);
}
