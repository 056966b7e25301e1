#include "OstrinSpec/Network/WebAddress.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(WebAddress, TellsAddressesFromOtherWords) {
  struct Case {
    const char* text;
    bool isAddress;
  };
  const Case cases[] = {
      // Known endings pass bare; others need a scheme or "www.".
      {"example.com", true},
      {"news.bbc.co.uk", true},
      {"example.info", true},
      {"example.xyz", false},
      {"https://example.xyz", true},
      {"http://example.xyz", true},
      {"www.example.xyz", true},
      {"wwwexample.xyz", false},
      {"https://http://example.xyz", true},
      {"http://https://example.com", false},
      // Only the host part is judged.
      {"example.com/path/to.page?q=a.b#part", true},
      {"example.com/", true},
      {"example.com?q", true},
      {"example.com#top", true},
      {"example.xyz/index.com", false},
      {"docs/readme.com", false},
      // Ports.
      {"example.com:8080", true},
      {"example.com:", true},
      {"https://example.xyz:443/x", true},
      {"example.com:http", false},
      {"localhost:8080", false},
      // "@" only with a scheme or "www.", judged after the last one.
      {"user@example.com", false},
      {"https://user@example.xyz", true},
      {"https://a@b@example.xyz", true},
      {"www.user@example.com", true},
      {"https://user@localhost", false},
      {"https://example.com/@someone", true},
      // Endings and labels.
      {"example.c", false},
      {"https://example.c", false},
      {"example.c0m", false},
      {"1.2.3.4", false},
      {"-example.com", false},
      {"example-.com", false},
      {"ex-am--ple.com", true},
      {"a..com", false},
      {".example.com", false},
      {"example.com.", false},
      {"ex_ample.com", false},
      {"ex ample.com", false},
      {"example", false},
      {"", false},
      {"https://", false},
      // Case and white space.
      {"EXAMPLE.COM", true},
      {"HTTPS://Example.XYZ", true},
      {"WWW.EXAMPLE.XYZ", true},
      {" example.com", false},
      {"example.com ", false},
      {"example.com\n", false},
      // Letters and numbers of every script.
      {"caf\u00E9.fr", true},
      {"cafe\u0301.fr", true},
      {"b\u00FCcher.de", true},
      {"\u4F8B\u3048.jp", true},
      {"\u0661\u0662\u0663.com", true},
      {"example.com:\u0668\u0660", true},
      {"\u043F\u0440\u0438\u043C\u0435\u0440.\u0440\u0444", false},
      {"https://\u043F\u0440\u0438\u043C\u0435\u0440.\u0440\u0444", true},
      {"example.\u00E9", false},
      {"example.e\u0301", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WebAddress::isWebAddress(c.text), c.isAddress) << '"' << c.text << '"';
}

TEST(WebAddress, KnowsItsFifteenEndings) {
  const std::set<std::string, std::less<>> expected{"com", "org", "net", "edu", "gov", "io", "co",  "uk",
                                                    "de",  "fr",  "jp",  "ca",  "au",  "eu", "info"};
  EXPECT_EQ(WebAddress::topLevelDomains(), expected);
  for (const auto& ending : expected) EXPECT_TRUE(WebAddress::isWebAddress("example." + ending)) << ending;
}

}  // namespace
}  // namespace ostrin
