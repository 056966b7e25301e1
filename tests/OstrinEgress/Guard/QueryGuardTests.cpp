#include "OstrinEgress/Guard/QueryGuard.hpp"

#include <gtest/gtest.h>

namespace ostrin::egress {
namespace {

using Kind = QueryRefusal::Kind;

TEST(QueryGuard, RefusesWhatMustNotLeaveAndNamesIt) {
  const QueryGuard guard{{"kiwi", "ann"}, 300, 8};
  struct Case {
    std::string query;
    std::optional<QueryRefusal> refusal;
  };
  const std::string letters32(32, 'a');
  const Case cases[] = {
      {" \n\t ", QueryRefusal{Kind::empty, "", 0}},
      {"  " + std::string(300, 'a') + "\n", std::nullopt},
      {std::string(301, 'a'), QueryRefusal{Kind::tooLong, "", 300}},
      {std::string(300, 'a') + "\u00e9", QueryRefusal{Kind::tooLong, "", 300}},
      {"open ~/Documents/plan.pdf", QueryRefusal{Kind::filePath, "~/Documents/plan.pdf", 0}},
      {"see (/Users/me/x)", QueryRefusal{Kind::filePath, "/Users/me/x", 0}},
      {"C:\\Temp\\a.txt please", QueryRefusal{Kind::filePath, "C:\\Temp\\a.txt", 0}},
      {"read \"/etc/passwd\"", QueryRefusal{Kind::filePath, "/etc/passwd", 0}},
      {"it is in /home/kiwi/notes.", QueryRefusal{Kind::filePath, "/home/kiwi/notes", 0}},
      {"what is /Users", std::nullopt},
      {"a/b/c ratio", std::nullopt},
      {"mail ana@example.org now", QueryRefusal{Kind::emailAddress, "ana@example.org", 0}},
      {"~/a/b and ana@example.org", QueryRefusal{Kind::filePath, "~/a/b", 0}},
      {"kiwi's plans", QueryRefusal{Kind::userName, "kiwi", 0}},
      {"KÏWI trip", QueryRefusal{Kind::userName, "KÏWI", 0}},
      {"kiwis grow", std::nullopt},
      {"ann arbor", std::nullopt},
      {"key sk_live_abcdefghij12", QueryRefusal{Kind::secret, "", 0}},
      {"ghp_" + std::string(20, 'a') + " leak", QueryRefusal{Kind::secret, "", 0}},
      {"xoxb-1234567890", QueryRefusal{Kind::secret, "", 0}},
      {"AKIAABCDEFGHIJKLMNOP", QueryRefusal{Kind::secret, "", 0}},
      {letters32, std::nullopt},
      {std::string(31, 'a') + "1", QueryRefusal{Kind::secret, "", 0}},
      {"on 2024-01-15", std::nullopt},
      {"call 555-123-4567", QueryRefusal{Kind::longNumber, "555-123-4567", 0}},
      {"pi is 3.14159265", QueryRefusal{Kind::longNumber, "3.14159265", 0}},
      {"weather in Paris", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(guard.refusal(c.query), c.refusal) << c.query;
}

TEST(QueryGuard, ThrowsItsRefusalAsAnEgressError) {
  const QueryGuard guard{{}, 10, 8};
  try {
    guard.check("a query that is too long");
    FAIL() << "a long query passed";
  } catch (const EgressError& error) {
    EXPECT_EQ(error.kind(), EgressError::Kind::queryRefused);
    EXPECT_STREQ(error.what(), "The search is longer than 10 characters.");
  }
  EXPECT_NO_THROW(guard.check("short"));
}

TEST(QueryGuard, SaysWhatItFound) {
  EXPECT_EQ((QueryRefusal{Kind::longNumber, "555-123-4567", 0}).message(),
            "The search contains a long number (555-123-4567) that could be a phone, card or account number.");
  EXPECT_EQ((QueryRefusal{Kind::userName, "KÏWI", 0}).message(), "The search contains the user name of this Mac (KÏWI).");
  EXPECT_EQ((QueryRefusal{Kind::secret, "", 0}).message(), "The search contains what looks like a password or key.");
}

TEST(QueryGuard, KnowsThisAccountsNames) {
  const auto names = userNamesOfThisComputer();
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_EQ(name.find('/'), std::string::npos) << name;
}

}  // namespace
}  // namespace ostrin::egress
