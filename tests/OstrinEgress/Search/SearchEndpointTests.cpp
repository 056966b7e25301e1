#include "OstrinEgress/Search/SearchEndpoint.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin::egress {
namespace {

TEST(FormURLEncoded, EncodesEveryByteButTheUnreservedOnes) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    Pairs pairs;
    std::string encoded;
  };
  const Case cases[] = {
      {{{"q", "a b&c"}}, "q=a%20b%26c"},
      {{{"q", "\u00e9"}}, "q=%C3%A9"},
      {{{"a", ""}, {"b", "1"}}, "a=&b=1"},
      {{}, ""},
      {{{"k", "-._~AZaz09"}}, "k=-._~AZaz09"},
      {{{"k", "/?=+%"}}, "k=%2F%3F%3D%2B%25"},
      {{{"k", "\n"}}, "k=%0A"},
      {{{"x", "2"}, {"x", "1"}}, "x=2&x=1"},
      {{{"a b", "c"}}, "a%20b=c"},
  };
  for (const Case& c : cases) EXPECT_EQ(formURLEncoded(c.pairs), c.encoded) << c.encoded;
}

TEST(SearchEndpoint, ReadsItsMethodAndComparesParametersAsSets) {
  EXPECT_EQ(searchMethod("GET"), SearchEndpoint::Method::get);
  EXPECT_EQ(searchMethod("POST"), SearchEndpoint::Method::post);
  EXPECT_EQ(searchMethod("get"), std::nullopt);
  EXPECT_STREQ(rawValue(SearchEndpoint::Method::post), "POST");

  SearchEndpoint one{"https://relay.example/s", SearchEndpoint::Method::post, SearchEndpoint::Encoding::json, "q",
                     {}, {}, EgressIdentity::ostrin};
  SearchEndpoint two = one;
  one.parameters["install"] = "x";
  one.parameters["count"] = "3";
  two.parameters["count"] = "3";
  two.parameters["install"] = "x";
  EXPECT_EQ(one, two);
  const std::unordered_set<SearchEndpoint> kept{one};
  EXPECT_TRUE(kept.contains(two)) << "equal endpoints hash alike";
  two.parameters["count"] = "4";
  EXPECT_NE(one, two);
  EXPECT_FALSE(kept.contains(two));
}

}  // namespace
}  // namespace ostrin::egress
