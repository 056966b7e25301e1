#pragma once
// One line of the network ledger: a request that left the computer, a call
// into a map or weather service, or a hand-off of data to another app, with
// what went out, what came back and on whose behalf.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct LedgerEntry {
  // Why the request was made.
  enum class Purpose { search, page, download, update, weather, places, facts, picture, mail };

  // A request's leaving line and its result line share it.
  UUID id;
  // When the request left or the call was made.
  Date at;
  Purpose purpose = Purpose::search;
  // The address's host; for a service call the service's name, for a
  // hand-off a label. May be empty.
  std::string host;
  // The full address as sent; for a service call a description of it, for a
  // hand-off a sentence.
  std::string url;
  // "GET" or "POST"; the framework for a service call; the app for a hand-off.
  std::string method;
  // The words, place, address or message summary that went with it.
  std::optional<std::string> query;
  // Headers and bodies together; 0 on a leaving line.
  std::int64_t bytesSent = 0;
  std::int64_t bytesReceived = 0;
  // The HTTP status, when there was an HTTP answer.
  std::optional<std::int64_t> status;
  // The run on whose behalf it was made.
  std::optional<UUID> run;
  // What went wrong, in words; none on success.
  std::optional<std::string> failure;
  // The entry whose redirect led to this request.
  std::optional<UUID> redirectedFrom;
  // The system framework or app the call or hand-off went through.
  std::optional<std::string> framework;

  bool operator==(const LedgerEntry&) const = default;
};

template <>
struct RawValues<LedgerEntry::Purpose> {
  static constexpr std::array<std::string_view, 9> texts{"search", "page",  "download", "update", "weather",
                                                         "places", "facts", "picture",  "mail"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const LedgerEntry& value);
void decode(const Decoder& decoder, LedgerEntry& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::LedgerEntry> {
  std::size_t operator()(const ostrin::LedgerEntry& value) const noexcept;
};
