#include "OstrinSpec/Network/EgressError.hpp"

#include "OstrinSpec/Concurrency/Cancellation.hpp"

#include <utility>

namespace ostrin {

std::string EgressRefusal::message() const {
  switch (kind) {
    case Kind::notHTTPS:
      return "Only https addresses can be opened, not " + (text.empty() ? std::string("this one") : text) + ".";
    case Kind::localName: return text + " is a name on this Mac or the local network, not a public site.";
    case Kind::privateAddress: return text + " is a private or local address, not a public site.";
    case Kind::urlTooLong: return "The address is longer than " + std::to_string(limit) + " characters.";
    case Kind::bodyTooLarge: return "The request is larger than " + std::to_string(limit) + " bytes.";
    case Kind::redirectLeavesProvider: return "The search provider redirected to " + text + ".";
    case Kind::noHost: return "The address has no usable site name.";
    case Kind::credentialsInURL: return "The address carries a user name or password.";
    case Kind::redirectWouldResend: return "The site asked for the request to be sent again somewhere else.";
  }
  return {};
}

std::string QueryRefusal::message() const {
  switch (kind) {
    case Kind::tooLong: return "The search is longer than " + std::to_string(limit) + " characters.";
    case Kind::filePath: return "The search contains a file path (" + found + ").";
    case Kind::emailAddress: return "The search contains an email address (" + found + ").";
    case Kind::userName: return "The search contains the user name of this Mac (" + found + ").";
    case Kind::longNumber:
      return "The search contains a long number (" + found + ") that could be a phone, card or account number.";
    case Kind::empty: return "The search has no words.";
    case Kind::secret: return "The search contains what looks like a password or key.";
  }
  return {};
}

EgressError::EgressError(Kind kind) : kind_(kind) {}

EgressError EgressError::refused(EgressRefusal refusal) {
  EgressError error(Kind::refused);
  error.refusal_ = std::move(refusal);
  error.description_ = error.description();
  return error;
}

EgressError EgressError::queryRefused(QueryRefusal refusal) {
  EgressError error(Kind::queryRefused);
  error.queryRefusal_ = std::move(refusal);
  error.description_ = error.description();
  return error;
}

EgressError EgressError::withText(Kind kind, std::string text) {
  EgressError error(kind);
  error.text_ = std::move(text);
  error.description_ = error.description();
  return error;
}

EgressError EgressError::withNumber(Kind kind, std::int64_t number) {
  EgressError error(kind);
  error.number_ = number;
  error.description_ = error.description();
  return error;
}

EgressError EgressError::plain(Kind kind) {
  EgressError error(kind);
  error.description_ = error.description();
  return error;
}

std::string EgressError::description() const {
  switch (kind_) {
    case Kind::refused: return refusal_ ? refusal_->message() : std::string();
    case Kind::queryRefused: return queryRefusal_ ? queryRefusal_->message() : std::string();
    case Kind::hostNotFound: return "No site was found at " + text_ + ".";
    case Kind::insecure: return "A secure connection to " + text_ + " could not be made.";
    case Kind::connectionFailed: return "The connection failed: " + text_ + ".";
    case Kind::responseTooLarge: return "The answer is larger than " + std::to_string(number_) + " bytes.";
    case Kind::tooManyRedirects: return "The site redirected more than " + std::to_string(number_) + " times.";
    case Kind::status:
      if (number_ == 401 || number_ == 403 || number_ == 407) {
        return "The site did not allow this page to be read (status " + std::to_string(number_) + ").";
      }
      return "The site answered with status " + std::to_string(number_) + ".";
    case Kind::ledgerUnavailable: return "Nothing was sent because the network ledger cannot be written: " + text_;
    case Kind::placeNotFound: return "Apple Maps found no place called \u201c" + text_ + "\u201d.";
    case Kind::unreadable:
    case Kind::notSetUp:
    case Kind::limitReached: return text_;
    case Kind::timedOut: return "The site took too long to answer.";
    case Kind::offline: return "This Mac is not connected to the internet.";
    case Kind::noReadableText:
      return "The page has no readable text. It may need JavaScript to show its content.";
  }
  return {};
}

const char* EgressError::what() const noexcept { return description_.c_str(); }

ToolFailure EgressError::toolFailure() const {
  using Failure = ToolFailure::Kind;
  Failure failure = Failure::precondition;
  switch (kind_) {
    case Kind::refused:
    case Kind::queryRefused:
    case Kind::insecure: failure = Failure::refused; break;
    case Kind::hostNotFound:
    case Kind::placeNotFound: failure = Failure::notFound; break;
    case Kind::status:
      if (number_ == 401 || number_ == 403 || number_ == 407) {
        failure = Failure::refused;
      } else if (number_ == 404 || number_ == 410) {
        failure = Failure::notFound;
      } else if (number_ == 408 || number_ == 425 || number_ == 429 || (number_ >= 500 && number_ <= 599)) {
        failure = Failure::transient;
      }
      break;
    case Kind::connectionFailed:
    case Kind::timedOut:
    case Kind::offline: failure = Failure::transient; break;
    case Kind::notSetUp:
    case Kind::limitReached: failure = Failure::unavailable; break;
    case Kind::responseTooLarge:
    case Kind::tooManyRedirects:
    case Kind::unreadable:
    case Kind::ledgerUnavailable:
    case Kind::noReadableText: failure = Failure::precondition; break;
  }
  return ToolFailure(failure, description());
}

std::optional<std::string> ledgerFailureText(const std::exception_ptr& error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const Cancellation&) {
    return "canceled";
  } catch (const EgressError& egress) {
    using Kind = EgressError::Kind;
    switch (egress.kind()) {
      case Kind::refused:
        if (egress.refusal() && egress.refusal()->kind == EgressRefusal::Kind::privateAddress) {
          return "answer withheld: the site resolved to a private address";
        }
        return "answer withheld";
      case Kind::hostNotFound: return "site not found";
      case Kind::insecure: return "no secure connection";
      case Kind::connectionFailed: return "connection failed";
      case Kind::responseTooLarge: return "answer too large, abandoned";
      case Kind::notSetUp: return "not set up";
      case Kind::limitReached: return "this month's searches are used up";
      case Kind::placeNotFound: return "no such place";
      case Kind::timedOut: return "timed out";
      case Kind::offline: return "no connection";
      case Kind::queryRefused:
      case Kind::tooManyRedirects:
      case Kind::status:
      case Kind::unreadable:
      case Kind::ledgerUnavailable:
      case Kind::noReadableText: return "failed";
    }
    return "failed";
  } catch (...) {
    return "failed";
  }
}

}  // namespace ostrin
