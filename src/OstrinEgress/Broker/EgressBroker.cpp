#include "OstrinEgress/Broker/EgressBroker.hpp"

#include "OstrinEgress/Addresses/PublicAddress.hpp"
#include "OstrinEgress/Addresses/WebURL.hpp"
#include "OstrinEgress/Text/AsciiCase.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <utility>

namespace ostrin::egress {

namespace {

constexpr std::array<std::string_view, 10> keptNames{"user-agent", "accept-language", "sec-gpc", "cookie",
                                                     "referer", "origin", "host", "content-length",
                                                     "connection", "accept-encoding"};

constexpr const char* browserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/26.0 "
    "Safari/605.1.15";

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One hop as it goes out: the request's own headers, then those the broker
// keeps to itself. A header line break would let a header set another.
std::vector<std::pair<std::string, std::string>> hopHeaders(const std::map<std::string, std::string>& own,
                                                            const std::string& userAgent) {
  std::vector<std::pair<std::string, std::string>> headers;
  const auto safe = [](const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; };
  std::string accept = "text/html,application/xhtml+xml;q=0.9,*/*;q=0.5";
  for (const auto& [name, value] : own) {
    if (lowercasedASCII(name) == "accept" && safe(value)) accept = value;
  }
  headers.emplace_back("Accept", accept);
  for (const auto& [name, value] : own) {
    const std::string lower = lowercasedASCII(name);
    bool kept = lower == "accept";
    for (const std::string_view reserved : keptNames) kept = kept || lower == reserved;
    if (kept || name.empty() || !safe(name) || !safe(value) || name.find(':') != std::string::npos) continue;
    headers.emplace_back(name, value);
  }
  headers.emplace_back("Accept-Language", "en-US,en;q=0.9");
  headers.emplace_back("Sec-GPC", "1");
  headers.emplace_back("User-Agent", userAgent);
  return headers;
}

EgressError transportError(const TransferOutcome& outcome, const std::string& host) {
  using Failure = TransferOutcome::Failure;
  switch (*outcome.failure) {
    case Failure::cancelled: break;
    case Failure::timedOut: return EgressError::plain(EgressError::Kind::timedOut);
    case Failure::offline: return EgressError::plain(EgressError::Kind::offline);
    case Failure::hostNotFound: return EgressError::withText(EgressError::Kind::hostNotFound, host);
    case Failure::insecure: return EgressError::withText(EgressError::Kind::insecure, host);
    case Failure::other: break;
  }
  return EgressError::withText(EgressError::Kind::connectionFailed,
                               host + ", code " + std::to_string(outcome.failureCode));
}

}  // namespace

std::string ostrinUserAgent(const std::string& version, const std::string& site) {
  bool usable = !version.empty();
  for (const char c : version) usable = usable && ((c >= '0' && c <= '9') || c == '.');
  return "Ostrin/" + (usable ? version : std::string("0.1")) + " (" + site + "; Mac app)";
}

EgressBroker::EgressBroker(std::shared_ptr<EgressLedger> ledger, Limits limits, Identity identity,
                           std::shared_ptr<Transport> transport)
    : ledger_(std::move(ledger)), limits_(limits), identity_(std::move(identity)), transport_(std::move(transport)) {}

std::optional<EgressRefusal> EgressBroker::check(const std::string& url,
                                                 const std::optional<std::string>& body) const {
  const std::string scheme = schemeOf(url);
  if (scheme != "https") return EgressRefusal{EgressRefusal::Kind::notHTTPS, scheme, 0};
  const auto parsed = parseWebURL(url);
  if (!parsed) return EgressRefusal{EgressRefusal::Kind::noHost, {}, 0};
  if (parsed->hasCredentials) return EgressRefusal{EgressRefusal::Kind::credentialsInURL, {}, 0};
  if (parsed->host.empty()) return EgressRefusal{EgressRefusal::Kind::noHost, {}, 0};
  if (auto refusal = hostRefusal(parsed->host)) return refusal;
  if (static_cast<std::int64_t>(parsed->absolute.size()) > limits_.maximumURLLength) {
    return EgressRefusal{EgressRefusal::Kind::urlTooLong, {}, limits_.maximumURLLength};
  }
  if (body && static_cast<std::int64_t>(body->size()) > limits_.maximumRequestBytes) {
    return EgressRefusal{EgressRefusal::Kind::bodyTooLarge, {}, limits_.maximumRequestBytes};
  }
  return std::nullopt;
}

EgressResponse EgressBroker::send(const EgressRequest& request, std::stop_token stop) const {
  if (auto refusal = check(request.url, request.body)) throw EgressError::refused(*refusal);
  const std::string firstHost = lowercasedASCII(parseWebURL(request.url)->host);
  const std::string userAgent =
      request.identity == EgressIdentity::browser ? browserAgent : ostrinUserAgent(identity_.version, identity_.site);

  EgressRequest hop = request;
  std::int64_t redirects = 0;
  std::optional<UUID> previous;
  for (;;) {
    if (stop.stop_requested()) throw Cancellation();
    const WebURL address = *parseWebURL(hop.url);

    LedgerEntry entry;
    entry.id = UUID::random();
    entry.at = std::chrono::system_clock::now();
    entry.purpose = hop.purpose;
    entry.host = address.host;
    entry.url = address.absolute;
    entry.method = methodText(hop.method);
    entry.query = hop.query;
    entry.run = hop.run;
    entry.redirectedFrom = previous;
    try {
      ledger_->recordLeaving(entry);
    } catch (const EgressLedger::Failure& failure) {
      throw EgressError::withText(EgressError::Kind::ledgerUnavailable, failure.what());
    }

    const Hop wire{address.absolute, address.host, entry.method, hopHeaders(hop.headers, userAgent), hop.body,
                   limits_.timeout};
    const TransferOutcome outcome =
        transport_->transfer(wire, static_cast<std::size_t>(limits_.maximumResponseBytes), stop);

    std::exception_ptr error;
    EgressResponse response;
    if (outcome.overflowed) {
      error = std::make_exception_ptr(
          EgressError::withNumber(EgressError::Kind::responseTooLarge, limits_.maximumResponseBytes));
    } else if (outcome.refusedAddress) {
      error = std::make_exception_ptr(EgressError::refused(
          EgressRefusal{EgressRefusal::Kind::privateAddress, *outcome.refusedAddress, 0}));
    } else if (outcome.failure && *outcome.failure == TransferOutcome::Failure::cancelled) {
      error = std::make_exception_ptr(Cancellation());
    } else if (outcome.failure) {
      error = std::make_exception_ptr(transportError(outcome, address.host));
    } else if (!outcome.status) {
      error = std::make_exception_ptr(
          EgressError::withText(EgressError::Kind::connectionFailed, address.host + " sent no answer"));
    } else {
      response = EgressResponse{address.absolute, *outcome.status, outcome.headers, outcome.body};
    }

    LedgerEntry result = entry;
    const std::int64_t bodyBytes = outcome.status && hop.body ? static_cast<std::int64_t>(hop.body->size()) : 0;
    result.bytesSent = std::max(outcome.bytesSent, bodyBytes);
    result.bytesReceived =
        outcome.bytesReceived > 0 ? outcome.bytesReceived : static_cast<std::int64_t>(outcome.body.size());
    if (outcome.status && !outcome.refusedAddress) result.status = *outcome.status;
    result.failure = ledgerFailureText(error);
    try {
      ledger_->record(result);
    } catch (const EgressLedger::Failure&) {
      // The result stays held and is written at the ledger's next write.
    }
    if (error) std::rethrow_exception(error);

    const auto location = response.headers.find("location");
    if (!isRedirect(response.status) || location == response.headers.end()) return response;

    if (redirects >= limits_.maximumRedirects) {
      throw EgressError::withNumber(EgressError::Kind::tooManyRedirects, limits_.maximumRedirects);
    }
    const auto target = resolveWebURL(address.absolute, location->second);
    if (!target) {
      throw EgressError::withText(EgressError::Kind::unreadable, "The site redirected to an address that cannot be read.");
    }
    if (hop.method == EgressRequest::Method::post && (response.status == 307 || response.status == 308)) {
      throw EgressError::refused(EgressRefusal{EgressRefusal::Kind::redirectWouldResend, {}, 0});
    }
    const std::string targetHost = lowercasedASCII(target->host);
    const bool staysWithProvider = !targetHost.empty() && !firstHost.empty() && targetHost == firstHost;
    if (!staysWithProvider && (hop.query || request.purpose == LedgerEntry::Purpose::search ||
                               request.purpose == LedgerEntry::Purpose::facts)) {
      throw EgressError::refused(EgressRefusal{EgressRefusal::Kind::redirectLeavesProvider, targetHost, 0});
    }
    if (auto refusal = check(target->absolute, std::nullopt)) throw EgressError::refused(*refusal);

    std::map<std::string, std::string> carried;
    if (staysWithProvider) {
      for (const auto& [name, value] : hop.headers) {
        if (lowercasedASCII(name) != "content-type") carried.emplace(name, value);
      }
    }
    hop.url = target->absolute;
    hop.method = EgressRequest::Method::get;
    hop.body.reset();
    hop.query.reset();
    hop.headers = std::move(carried);
    previous = entry.id;
    ++redirects;
  }
}

}  // namespace ostrin::egress
