#include "OstrinSpec/Network/LedgerEntry.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const LedgerEntry& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("at", value.at);
    o.field("purpose", value.purpose);
    o.field("host", value.host);
    o.field("url", value.url);
    o.field("method", value.method);
    o.field("query", value.query);
    o.field("bytesSent", value.bytesSent);
    o.field("bytesReceived", value.bytesReceived);
    o.field("status", value.status);
    o.field("run", value.run);
    o.field("failure", value.failure);
    o.field("redirectedFrom", value.redirectedFrom);
    o.field("framework", value.framework);
  });
}

void decode(const Decoder& decoder, LedgerEntry& value) {
  const auto o = decoder.object();
  value.id = o.get<UUID>("id");
  value.at = o.get<Date>("at");
  value.purpose = o.get<LedgerEntry::Purpose>("purpose");
  value.host = o.get<std::string>("host");
  value.url = o.get<std::string>("url");
  value.method = o.get<std::string>("method");
  value.query = o.get<std::optional<std::string>>("query");
  value.bytesSent = o.get<std::int64_t>("bytesSent");
  value.bytesReceived = o.get<std::int64_t>("bytesReceived");
  value.status = o.get<std::optional<std::int64_t>>("status");
  value.run = o.get<std::optional<UUID>>("run");
  value.failure = o.get<std::optional<std::string>>("failure");
  value.redirectedFrom = o.get<std::optional<UUID>>("redirectedFrom");
  value.framework = o.get<std::optional<std::string>>("framework");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::LedgerEntry>::operator()(const ostrin::LedgerEntry& value) const noexcept {
  return ostrin::hashFields(value.id, value.at, value.purpose, value.host, value.url, value.method, value.query,
                            value.bytesSent, value.bytesReceived, value.status, value.run, value.failure,
                            value.redirectedFrom, value.framework);
}
