#pragma once
// One call of the maps and weather services to their outside service, as the
// network ledger shows it: a leaving line written and forced to disk before
// the call is made, and a result line with the same id once it has ended,
// with the failure in a few words. A ledger that cannot be written stops the
// call before it is made. Shared by the places and weather services only.

#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Network/EgressError.hpp"

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace ostrin::egress {

// The call as the ledger describes it.
struct ServiceCall {
  LedgerEntry::Purpose purpose = LedgerEntry::Purpose::places;
  // "Apple Maps", "Apple Weather".
  std::string service;
  // "MapKit", "WeatherKit".
  std::string framework;
  // What is asked of the service.
  std::string call;
  // The words or coordinates that leave.
  std::string sent;
  std::optional<UUID> run;
};

// A failure of an outside service as the engine is told it: an EgressError as
// it is, a cancellation as none, anything else as a failed connection that
// names the service.
inline std::optional<EgressError> serviceFailure(const std::exception_ptr& error, const std::string& service) {
  try {
    std::rethrow_exception(error);
  } catch (const EgressError& egress) {
    return egress;
  } catch (const Cancellation&) {
    return std::nullopt;
  } catch (const std::exception& other) {
    return EgressError::withText(EgressError::Kind::connectionFailed, service + ": " + other.what());
  } catch (...) {
    return EgressError::withText(EgressError::Kind::connectionFailed, service + ": it failed.");
  }
}

// The operation's value, with the call's two ledger lines. Throws
// ledgerUnavailable without running it when the leaving line cannot be
// written, and the operation's failure as serviceFailure translates it.
template <class T>
T recordedCall(EgressLedger& ledger, const ServiceCall& call, const std::function<T()>& operation) {
  LedgerEntry entry;
  entry.id = UUID::random();
  entry.at = std::chrono::system_clock::now();
  entry.purpose = call.purpose;
  entry.host = call.service;
  entry.url = call.call;
  entry.method = call.framework;
  entry.query = call.sent;
  entry.run = call.run;
  entry.framework = call.framework;
  try {
    ledger.recordLeaving(entry);
  } catch (const std::exception& failure) {
    throw EgressError::withText(EgressError::Kind::ledgerUnavailable, failure.what());
  }
  const auto recordResult = [&](std::optional<std::string> failure) {
    entry.failure = std::move(failure);
    try {
      ledger.record(entry);
    } catch (const std::exception&) {
      // The call is over: a result line that cannot be written changes nothing.
    }
  };
  try {
    T value = operation();
    recordResult(std::nullopt);
    return value;
  } catch (...) {
    const std::optional<EgressError> translated = serviceFailure(std::current_exception(), call.service);
    std::string failure = "canceled";
    if (translated) failure = ledgerFailureText(std::make_exception_ptr(*translated)).value_or("failed");
    recordResult(failure);
    if (translated) throw *translated;
    throw;
  }
}

}  // namespace ostrin::egress
