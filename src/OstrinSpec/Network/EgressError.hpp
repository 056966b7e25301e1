#pragma once
// Why a request may not leave, why a query may not be sent, and every failure
// of the network side and the services on it, each with the sentence the
// person sees, the failure a tool reports for it and the short wording that
// goes into the network ledger.

#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace ostrin {

// Why the broker will not let a request leave. `text` holds the scheme, host
// or address the case names; `limit` the limit it broke.
struct EgressRefusal {
  enum class Kind {
    notHTTPS,
    localName,
    privateAddress,
    urlTooLong,
    bodyTooLarge,
    redirectLeavesProvider,
    noHost,
    credentialsInURL,
    redirectWouldResend
  };
  Kind kind = Kind::noHost;
  std::string text;
  std::int64_t limit = 0;

  bool operator==(const EgressRefusal&) const = default;
  std::string message() const;
};

// Why the query guard keeps a query from leaving. `found` is what was found,
// as written in the query; `limit` the character limit broken.
struct QueryRefusal {
  enum class Kind { tooLong, filePath, emailAddress, userName, longNumber, empty, secret };
  Kind kind = Kind::empty;
  std::string found;
  std::int64_t limit = 0;

  bool operator==(const QueryRefusal&) const = default;
  std::string message() const;
};

class EgressError : public std::exception {
 public:
  enum class Kind {
    refused,
    queryRefused,
    hostNotFound,
    insecure,
    connectionFailed,
    responseTooLarge,
    tooManyRedirects,
    status,
    unreadable,
    ledgerUnavailable,
    notSetUp,
    limitReached,
    placeNotFound,
    timedOut,
    offline,
    noReadableText
  };

  static EgressError refused(EgressRefusal refusal);
  static EgressError queryRefused(QueryRefusal refusal);
  // hostNotFound, insecure, connectionFailed, unreadable, ledgerUnavailable,
  // notSetUp, limitReached and placeNotFound carry a text.
  static EgressError withText(Kind kind, std::string text);
  // responseTooLarge, tooManyRedirects and status carry a number.
  static EgressError withNumber(Kind kind, std::int64_t number);
  // timedOut, offline and noReadableText carry nothing.
  static EgressError plain(Kind kind);

  Kind kind() const { return kind_; }
  const std::optional<EgressRefusal>& refusal() const { return refusal_; }
  const std::optional<QueryRefusal>& queryRefusal() const { return queryRefusal_; }
  const std::string& text() const { return text_; }
  std::int64_t number() const { return number_; }

  std::string description() const;
  const char* what() const noexcept override;
  // What a tool reports for this error.
  ToolFailure toolFailure() const;

  bool operator==(const EgressError& other) const {
    return kind_ == other.kind_ && refusal_ == other.refusal_ && queryRefusal_ == other.queryRefusal_ &&
           text_ == other.text_ && number_ == other.number_;
  }

 private:
  explicit EgressError(Kind kind);

  Kind kind_;
  std::optional<EgressRefusal> refusal_;
  std::optional<QueryRefusal> queryRefusal_;
  std::string text_;
  std::int64_t number_ = 0;
  std::string description_;
};

// The failure wording of a ledger result line for the outcome of one
// transfer: none for an answer (no error), "canceled" for a Cancellation,
// "failed" for an error that is not an EgressError, else by its case.
std::optional<std::string> ledgerFailureText(const std::exception_ptr& error);

}  // namespace ostrin
