#pragma once
// What carries one hop of a request over the wire, beneath the broker's
// checks and ledger: it sends exactly the hop it is given, follows no
// redirect, keeps no cookie or credential and stops at the answer limit.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::egress {

struct Hop {
  std::string url;
  // The host as the broker checked it.
  std::string host;
  // "GET" or "POST".
  std::string method;
  // In the order they are sent.
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::string> body;
  // The whole transfer's time limit.
  std::chrono::milliseconds timeout{15'000};
};

struct TransferOutcome {
  // Why the transfer failed; none when an answer (of any status) came back.
  enum class Failure { cancelled, timedOut, offline, hostNotFound, insecure, other };

  std::optional<int> status;
  // Names lower-cased; a later header of the same name replaces an earlier one.
  std::map<std::string, std::string> headers;
  std::string body;
  std::optional<Failure> failure;
  // The transport's own code for an `other` failure.
  int failureCode = 0;
  // The answer was announced or grew beyond the limit and was abandoned.
  bool overflowed = false;
  // The address the name led to was not one that may be reached: the
  // connection was refused before any byte was sent, or the answer's peer
  // could not be confirmed. Holds that address (or the host when unknown).
  std::optional<std::string> refusedAddress;
  std::int64_t bytesSent = 0;
  std::int64_t bytesReceived = 0;
};

class Transport {
 public:
  virtual ~Transport();
  // Blocks until the hop is answered, fails or is stopped.
  virtual TransferOutcome transfer(const Hop& hop, std::size_t limit, std::stop_token stop) = 0;
};

}  // namespace ostrin::egress
