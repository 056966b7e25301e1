#include "OstrinEngine/Driver/LiveRequestReaders.hpp"
#include "RequestCases.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::engine {
namespace {

using requests::expectEach;

const LiveRequestReaders readers;

TEST(LiveRequestReaders, AsksForTheWebInSoManyWords) {
  expectEach(
      {
          {"search the web for standing desks", true},
          {"Google the opening hours", true},
          {"look it up on Wikipedia", true},
          {"what is online privacy", true},
          {"search my files for invoices", false},
          {"what is a web", false},
      },
      [](std::string_view request) { return readers.mentionsWeb(request); });
}

TEST(LiveRequestReaders, AsksAboutNowByItsWordsOrANearbyYear) {
  expectEach(
      {
          {"what is the latest news", true},
          {"cheapest flights to rome", true},
          {"is the bakery open now", true},
          {"best laptops of 2027", true},
          {"what happened in 2025", true},
          {"what happened in 2024", false},
          {"who painted the mona lisa", false},
          {"a 20260 year plan", false},
      },
      [](std::string_view request) { return LiveRequestReaders::asksAboutNowIn(request, 2026); });
}

TEST(LiveRequestReaders, NamesAPlaceOrASite) {
  expectEach(
      {
          {"pizza near me", true},
          {"cafes near the station", false},
          {"cafes near Union Square", true},
          {"what is on example.org", true},
          {"museums in Berlin", true},
          {"what is in the morning paper", false},
          {"sort my files in order", false},
          {"is it raining", false},
      },
      [](std::string_view request) { return readers.namesPlaceOrSite(request); });
}

TEST(LiveRequestReaders, OpenRequestsBeginWithAnOpenVerb) {
  expectEach(
      {
          {"open the invoice from march", true},
          {"Could you pull up my notes", true},
          {"please open up report.pdf", true},
          {"bring up the budget", true},
          {"opening hours of the museum", false},
          {"please open", false},
          {"I want to open the invoice", false},
      },
      [](std::string_view request) { return readers.isOpenRequest(request); });
}

TEST(LiveRequestReaders, WebAddressesAreCleanedInOrderEachOnceKeepingTheirScheme) {
  EXPECT_EQ(readers.webAddresses("read https://www.Example.com/news. and example.com/news, then apple.com"),
            (std::vector<std::string>{"https://example.com/news", "apple.com"}));
  EXPECT_TRUE(readers.webAddresses("read the file notes.txt").empty());
}

}  // namespace
}  // namespace ostrin::engine
