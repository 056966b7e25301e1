#include "OstrinSpec/Runs/TurnContext.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const TurnContext& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("request", value.request);
    o.field("intent", value.intent);
    o.field("followUp", value.followUp);
    o.field("files", value.files);
    o.field("apps", value.apps);
    o.field("subject", value.subject);
    o.field("frame", value.frame);
    o.field("run", value.run);
    o.field("canUndo", value.canUndo);
    o.field("offer", value.offer);
    o.field("photos", value.photos);
    o.field("filesLeftOut", value.filesLeftOut);
  });
}

void decode(const Decoder& decoder, TurnContext& value) {
  const auto o = decoder.object();
  value.request = o.get<std::string>("request");
  value.intent = o.get<std::optional<std::string>>("intent");
  value.followUp = o.get<std::optional<FollowUp>>("followUp");
  value.files = o.getOr<std::vector<std::string>>("files", {});
  value.apps = o.getOr<std::vector<std::string>>("apps", {});
  value.subject = o.get<std::optional<std::string>>("subject");
  value.frame = o.get<std::optional<std::string>>("frame");
  value.run = o.get<UUID>("run");
  value.canUndo = o.getOr<bool>("canUndo", false);
  value.offer = o.get<std::optional<ReplyOffer>>("offer");
  value.photos = o.getOr<std::vector<std::string>>("photos", {});
  value.filesLeftOut = o.get<std::optional<std::string>>("filesLeftOut");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::TurnContext>::operator()(const ostrin::TurnContext& value) const noexcept {
  return ostrin::hashFields(value.request, value.intent, value.followUp, value.files, value.apps, value.subject,
                            value.frame, value.run, value.canUndo, value.offer, value.photos, value.filesLeftOut);
}
