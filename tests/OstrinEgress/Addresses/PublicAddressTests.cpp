#include "OstrinEgress/Addresses/PublicAddress.hpp"
#include "OstrinEgress/Addresses/WebURL.hpp"

#include <gtest/gtest.h>

namespace ostrin::egress {
namespace {

using Kind = EgressRefusal::Kind;

TEST(HostRefusal, SortsNamesAndAddresses) {
  struct Case {
    const char* host;
    std::optional<Kind> refusal;
  };
  const Case cases[] = {
      {"localhost.", Kind::localName},     {"printer", Kind::localName},         {"nas.local", Kind::localName},
      {"router.home.arpa", Kind::localName}, {"intranet.corp", Kind::localName}, {"LOCALHOST", Kind::localName},
      {"127.1", Kind::privateAddress},     {"10.1.2.3", Kind::privateAddress},   {"192.168.1.1", Kind::privateAddress},
      {"100.64.0.1", Kind::privateAddress}, {"224.0.0.1", Kind::privateAddress}, {"255.255.255.255", Kind::privateAddress},
      {"0x7f000001", Kind::privateAddress}, {"0x7f.0.0.1", Kind::privateAddress}, {"2130706433", Kind::privateAddress},
      {"169.254.169.254", Kind::privateAddress}, {"172.31.0.1", Kind::privateAddress},
      {"::1", Kind::privateAddress},       {"::", Kind::privateAddress},         {"fe80::1", Kind::privateAddress},
      {"fe80::1%eth0", Kind::privateAddress}, {"fd00::1", Kind::privateAddress}, {"ff02::1", Kind::privateAddress},
      {"::ffff:192.168.0.1", Kind::privateAddress}, {"64:ff9b::a00:1", Kind::privateAddress},
      {"2002:c0a8:101::1", Kind::privateAddress}, {"2001:db8::1", Kind::privateAddress},
      {"not:an:address:at:all:x", Kind::noHost}, {"", Kind::noHost},            {"...", Kind::noHost},
      {"8.8.8.8", std::nullopt},           {"1.1.1.1", std::nullopt},            {"2a00::1", std::nullopt},
      {"172.32.0.1", std::nullopt},        {"example.org", std::nullopt},       {"deadbeef.example", std::nullopt},
      {"::ffff:8.8.8.8", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto refusal = hostRefusal(c.host);
    EXPECT_EQ(refusal ? std::optional(refusal->kind) : std::nullopt, c.refusal) << c.host;
  }
}

TEST(PublicAddress, ReadsSocketAddresses) {
  EXPECT_TRUE(isPublicAddress("93.184.216.34"));
  EXPECT_TRUE(isPublicAddress("2a00:1450::1"));
  EXPECT_FALSE(isPublicAddress("127.0.0.1"));
  EXPECT_FALSE(isPublicAddress("fe80::1%eth0"));
  EXPECT_FALSE(isPublicAddress(""));
  EXPECT_FALSE(isPublicAddress("example.org"));
}

TEST(WebURL, TakesAddressesApart) {
  const auto plain = parseWebURL("HTTPS://User:pw@Example.org/a b?q=1");
  EXPECT_EQ(plain, std::nullopt) << "a space is not part of an address";
  const auto full = parseWebURL("HTTPS://user:pw@Example.org/a?q=1");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->scheme, "https");
  EXPECT_TRUE(full->hasCredentials);
  const auto v6 = parseWebURL("https://[fe80::1]/");
  ASSERT_TRUE(v6);
  EXPECT_EQ(v6->host, "fe80::1");
  EXPECT_EQ(schemeOf("example.org/x"), "");
  EXPECT_EQ(schemeOf("Http://example.org"), "http");
  const auto resolved = resolveWebURL("https://example.org/a/b", "../c?d=1");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->absolute, "https://example.org/c?d=1");
}

}  // namespace
}  // namespace ostrin::egress
