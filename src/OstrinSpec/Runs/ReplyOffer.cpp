#include "OstrinSpec/Runs/ReplyOffer.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

const ReplyOffer& ReplyOffer::openCleanUp() {
  static const ReplyOffer offer{"Open Clean Up", "Open Clean Up", std::nullopt,
                                std::nullopt,    std::nullopt,    std::string(cleanUpPage)};
  return offer;
}

ReplyOffer ReplyOffer::connectOffer(Connection connection) {
  const std::string title = connectTitle(connection);
  return {title, title, connection, std::nullopt, std::nullopt, std::nullopt};
}

ReplyOffer ReplyOffer::openPrivacySettings(Connection connection) {
  return {"Open System Settings",         "Open System Settings", std::nullopt,
          privacyPaneAddress(connection), std::nullopt,           std::nullopt};
}

void encode(Encoder& encoder, const ReplyOffer& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("request", value.request);
    o.field("connects", value.connects);
    o.field("opens", value.opens);
    o.field("searches", value.searches);
    o.field("shows", value.shows);
  });
}

void decode(const Decoder& decoder, ReplyOffer& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.request = o.get<std::string>("request");
  value.connects = o.get<std::optional<Connection>>("connects");
  value.opens = o.get<std::optional<std::string>>("opens");
  value.searches = o.get<std::optional<std::string>>("searches");
  value.shows = o.get<std::optional<std::string>>("shows");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ReplyOffer>::operator()(const ostrin::ReplyOffer& value) const noexcept {
  return ostrin::hashFields(value.title, value.request, value.connects, value.opens, value.searches, value.shows);
}
