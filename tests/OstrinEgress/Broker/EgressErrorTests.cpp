#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Network/EgressError.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrin {
namespace {

using Kind = EgressError::Kind;
using FailureKind = ToolFailure::Kind;

TEST(EgressError, SaysWhatWentWrongAndHowAToolReportsIt) {
  struct Case {
    EgressError error;
    const char* message;
    FailureKind failure;
  };
  const Case cases[] = {
      {EgressError::refused({EgressRefusal::Kind::notHTTPS, "", 0}), "Only https addresses can be opened, not this one.",
       FailureKind::refused},
      {EgressError::refused({EgressRefusal::Kind::notHTTPS, "http", 0}), "Only https addresses can be opened, not http.",
       FailureKind::refused},
      {EgressError::refused({EgressRefusal::Kind::urlTooLong, "", 2000}), "The address is longer than 2000 characters.",
       FailureKind::refused},
      {EgressError::queryRefused({QueryRefusal::Kind::empty, "", 0}), "The search has no words.", FailureKind::refused},
      {EgressError::withNumber(Kind::status, 403), "The site did not allow this page to be read (status 403).",
       FailureKind::refused},
      {EgressError::withNumber(Kind::status, 404), "The site answered with status 404.", FailureKind::notFound},
      {EgressError::withNumber(Kind::status, 418), "The site answered with status 418.", FailureKind::precondition},
      {EgressError::withNumber(Kind::status, 600), "The site answered with status 600.", FailureKind::precondition},
      {EgressError::withNumber(Kind::status, 503), "The site answered with status 503.", FailureKind::transient},
      {EgressError::withNumber(Kind::status, 429), "The site answered with status 429.", FailureKind::transient},
      {EgressError::withText(Kind::ledgerUnavailable, "disk full"),
       "Nothing was sent because the network ledger cannot be written: disk full", FailureKind::precondition},
      {EgressError::withText(Kind::placeNotFound, "Quux"), "Apple Maps found no place called \u201cQuux\u201d.",
       FailureKind::notFound},
      {EgressError::withText(Kind::notSetUp, "Set it up first."), "Set it up first.", FailureKind::unavailable},
      {EgressError::plain(Kind::offline), "This Mac is not connected to the internet.", FailureKind::transient},
      {EgressError::withNumber(Kind::responseTooLarge, 10), "The answer is larger than 10 bytes.",
       FailureKind::precondition},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.description(), c.message);
    EXPECT_STREQ(c.error.what(), c.message);
    EXPECT_EQ(c.error.toolFailure(), ToolFailure(c.failure, c.message)) << c.message;
  }
}

TEST(LedgerFailureText, WordsEachOutcome) {
  const auto of = [](auto error) { return ledgerFailureText(std::make_exception_ptr(error)); };
  EXPECT_EQ(ledgerFailureText(nullptr), std::nullopt) << "an answer of any status is no failure";
  EXPECT_EQ(of(Cancellation()), "canceled");
  EXPECT_EQ(of(std::runtime_error("x")), "failed");
  EXPECT_EQ(of(EgressError::refused({EgressRefusal::Kind::urlTooLong, "", 5})), "answer withheld");
  EXPECT_EQ(of(EgressError::refused({EgressRefusal::Kind::privateAddress, "10.0.0.1", 0})),
            "answer withheld: the site resolved to a private address");
  EXPECT_EQ(of(EgressError::withNumber(Kind::responseTooLarge, 5)), "answer too large, abandoned");
  EXPECT_EQ(of(EgressError::plain(Kind::timedOut)), "timed out");
  EXPECT_EQ(of(EgressError::withNumber(Kind::status, 500)), "failed");
}

}  // namespace
}  // namespace ostrin
