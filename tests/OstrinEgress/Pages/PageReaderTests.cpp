#include "OstrinEgress/Pages/PageReader.hpp"

#include "LoopbackSite.hpp"

#include <gtest/gtest.h>

namespace ostrin::egress {
namespace {

using Kind = EgressError::Kind;

TEST(ContentType, ReadsTheMediaTypeAndCharacterSet) {
  struct Case {
    std::string header;
    ContentType type;
  };
  const Case cases[] = {
      {"Text/HTML; Charset=ISO-8859-1", {"text/html", "iso-8859-1"}},
      {"text/plain;charset = \"utf-8\"; format=flowed", {"text/plain", "utf-8"}},
      {";; \tapplication/pdf ", {"application/pdf", std::nullopt}},
      {"", {"", std::nullopt}},
      {"text/html; charset=", {"text/html", std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(readContentType(c.header), c.type) << c.header;
}

std::string page(const std::string& type, const std::string& body) {
  return httpReply(200, body, type.empty() ? "" : "Content-Type: " + type + "\r\n");
}

class PageReaderTest : public testing::Test {
 protected:
  PageText read(const std::string& path, std::int64_t limit = 1000) {
    return PageReader(site.broker()).read(site.address(path), limit, run, {});
  }
  EgressError errorOf(const std::string& path) {
    try {
      read(path);
    } catch (const EgressError& error) {
      return error;
    }
    ADD_FAILURE() << "no error for " << path;
    return EgressError::plain(Kind::offline);
  }

  const std::optional<UUID> run = UUID::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  LoopbackSite site{[](const TestTLSServer::Request& request) {
    const std::string& p = request.path;
    if (p == "/article") {
      return page("text/html; charset=iso-8859-1",
                  "<title>Caf\xE9</title><nav>menu</nav><p>One sentence here. Another one follows.</p>");
    }
    if (p == "/untyped") return page("", "<h1>Heading</h1><p>Body</p>");
    if (p == "/bare") return page("text/html", "<p>no title</p>");
    if (p == "/notes.txt") return page("text/plain", "first\n\n second \n");
    if (p == "/site.css") return page("text/css", "p { color: red }");
    if (p == "/picture") return page("image/png", "\x89PNG");
    if (p == "/paper") return page("application/pdf", "%PDF");
    if (p == "/scripts") return page("text/html", "<script>run()</script><div hidden>x</div>");
    if (p == "/moved") return httpReply(301, "", "Location: /article\r\n");
    return httpReply(404, "<p>missing</p>", "Content-Type: text/html\r\n");
  }};
};

TEST_F(PageReaderTest, ReadsPagesAsTextWithATitle) {
  struct Case {
    std::string path;
    std::int64_t limit;
    PageText text;
  };
  const std::string host = loopbackSiteName;
  const Case cases[] = {
      {"/article", 1000, {site.address("/article"), "Caf\u00e9", "One sentence here. Another one follows."}},
      {"/article", 25, {site.address("/article"), "Caf\u00e9", "One sentence here."}},
      {"/untyped", 1000, {site.address("/untyped"), "Heading", "Heading\nBody"}},
      {"/bare", 1000, {site.address("/bare"), host, "no title"}},
      {"/notes.txt", 1000, {site.address("/notes.txt"), "notes.txt", "first\nsecond"}},
      {"/site.css", 1000, {site.address("/site.css"), "site.css", "p { color: red }"}},
      {"/moved", 1000, {site.address("/article"), "Caf\u00e9", "One sentence here. Another one follows."}},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.path, c.limit), c.text) << c.path;

  const auto requests = site.server().requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_TRUE(requests.front().headers.at("user-agent").find("Safari/") != std::string::npos)
      << "pages are read as a desktop browser";
  const auto entries = site.ledger().entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().purpose, LedgerEntry::Purpose::page);
  EXPECT_EQ(entries.front().run, run);
}

TEST_F(PageReaderTest, RefusesWhatIsNoPageOfText) {
  EXPECT_EQ(errorOf("/picture"),
            EgressError::withText(Kind::unreadable, "The address holds image/png, not a page of text."));
  EXPECT_EQ(errorOf("/paper"),
            EgressError::withText(Kind::unreadable, "The address holds application/pdf, not a page of text."));
  EXPECT_EQ(errorOf("/scripts"), EgressError::plain(Kind::noReadableText));
  EXPECT_EQ(errorOf("/gone"), EgressError::withNumber(Kind::status, 404));
}

TEST_F(PageReaderTest, PassesTheBrokersRefusalOnAndSendsNothing) {
  try {
    PageReader(site.broker()).read("http://" + std::string(loopbackSiteName) + "/article", 100, run, {});
    FAIL() << "a plain http address was read";
  } catch (const EgressError& error) {
    EXPECT_EQ(error.kind(), Kind::refused);
  }
  EXPECT_TRUE(site.server().requests().empty());
}

// A search result may point a page read at this computer or its network;
// the broker refuses such an address before anything leaves or is ledgered.
TEST_F(PageReaderTest, NeverReadsASearchResultThatPointsAtThisComputerOrTheLocalNetwork) {
  const std::string port = std::to_string(site.server().port());
  for (const std::string& address : std::vector<std::string>{"https://127.0.0.1:" + port + "/article", "https://[::1]:" + port + "/article", "https://10.0.0.9/admin",
        "https://192.168.1.1/", "https://169.254.169.254/latest/meta-data", "https://printer.local/"}) {
    try {
      PageReader(site.broker()).read(address, 100, run, {});
      ADD_FAILURE() << address << " was read";
    } catch (const EgressError& error) {
      EXPECT_EQ(error.kind(), Kind::refused) << address;
    }
  }
  EXPECT_TRUE(site.server().requests().empty());
  EXPECT_TRUE(site.ledger().entries().empty());
}

}  // namespace
}  // namespace ostrin::egress
