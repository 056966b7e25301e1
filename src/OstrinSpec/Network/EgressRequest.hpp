#pragma once
// One request as a service hands it to the network broker, and the one
// answer that comes back after any redirects.

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Network/LedgerEntry.hpp"

#include <map>
#include <optional>
#include <string>

namespace ostrin {

// How a request presents itself: as a desktop browser (page reading) or as
// this application with its version (the relay, the encyclopedia, updates).
enum class EgressIdentity { browser, ostrin };

struct EgressRequest {
  enum class Method { get, post };

  // Copied into the request's ledger lines.
  LedgerEntry::Purpose purpose = LedgerEntry::Purpose::page;
  // Only https addresses ever leave.
  std::string url;
  Method method = Method::get;
  // Headers the service wants; the broker keeps some names to itself.
  std::map<std::string, std::string> headers;
  std::optional<std::string> body;
  // The person's words this request carries; written to the ledger and
  // keeping redirects with the provider.
  std::optional<std::string> query;
  std::optional<UUID> run;
  EgressIdentity identity = EgressIdentity::browser;

  bool operator==(const EgressRequest&) const = default;
};

// "GET" or "POST".
const char* methodText(EgressRequest::Method method);

struct EgressResponse {
  // The address that gave this answer: after redirects, the last target.
  std::string url;
  int status = 0;
  // Names lower-cased, values as sent.
  std::map<std::string, std::string> headers;
  // At most the broker's answer limit.
  std::string body;

  bool operator==(const EgressResponse&) const = default;
};

}  // namespace ostrin
