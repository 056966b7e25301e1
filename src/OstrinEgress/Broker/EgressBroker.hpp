#pragma once
// The one door through which an HTTP request leaves the computer: it refuses
// what may not leave, writes each hop's leaving line to the network ledger
// before sending it and sends nothing when that fails, caps answers, records
// each hop's result under the same id, and follows redirects itself, one
// checked and ledgered hop at a time.

#include "OstrinEgress/Broker/Transport.hpp"
#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinSpec/Network/EgressError.hpp"
#include "OstrinSpec/Network/EgressRequest.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace ostrin::egress {

class EgressBroker {
 public:
  struct Limits {
    // Bytes of body kept from one answer; more abandons the transfer.
    std::int64_t maximumResponseBytes = 4'000'000;
    std::chrono::milliseconds timeout{15'000};
    // Redirects followed for one request; the next one is an error.
    std::int64_t maximumRedirects = 5;
    // Characters of the whole address of every hop.
    std::int64_t maximumURLLength = 2000;
    std::int64_t maximumRequestBytes = 4096;

    bool operator==(const Limits&) const = default;
  };

  // The product's own identity: its version and its site address, both
  // settings ("https://…/"); they make the User-Agent of `ostrin` requests.
  struct Identity {
    std::string version;
    std::string site;
  };

  EgressBroker(std::shared_ptr<EgressLedger> ledger, Limits limits, Identity identity,
               std::shared_ptr<Transport> transport);

  // The final answer after redirects, of any status. Throws EgressError,
  // or Cancellation when stop is requested.
  EgressResponse send(const EgressRequest& request, std::stop_token stop = {}) const;

  // The refusal rules for an address and its body, or none.
  std::optional<EgressRefusal> check(const std::string& url, const std::optional<std::string>& body) const;

  const Limits& limits() const { return limits_; }

 private:
  std::shared_ptr<EgressLedger> ledger_;
  Limits limits_;
  Identity identity_;
  std::shared_ptr<Transport> transport_;
};

// "Ostrin/<version> (<site>; Mac app)"; the version falls back to "0.1"
// unless it is digits and full stops only.
std::string ostrinUserAgent(const std::string& version, const std::string& site);

}  // namespace ostrin::egress
