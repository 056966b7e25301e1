#include "OstrinSpec/Network/SiteLabel.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(SiteLabel, NamesTheEncyclopediasAndShowsOtherHostsPlainly) {
  struct Case {
    const char* address;
    std::optional<std::string> label;
  };
  const Case cases[] = {
      {"https://en.wikipedia.org/wiki/Ada_Lovelace", "Wikipedia"},
      {"https://wikipedia.org", "Wikipedia"},
      {"https://www.wikipedia.org/", "Wikipedia"},
      {"HTTPS://DE.M.WIKIPEDIA.ORG/wiki/Zürich", "Wikipedia"},
      {"https://www.wikidata.org/wiki/Q7259", "Wikidata"},
      {"https://query.wikidata.org/sparql?query=x", "Wikidata"},
      {"https://WWW.Example.COM/Page?q=1#top", "example.com"},
      {"http://news.example.org:8080/a", "news.example.org"},
      {"https://ana:secret@www.example.net/", "example.net"},
      {"ftp://files.example.com", "files.example.com"},
      {"http://[::1]:8000/", "::1"},
      {"https://www.", ""},
      // A service's domain without a full stop before it, or in the middle.
      {"https://notwikipedia.org/wiki/X", "notwikipedia.org"},
      {"https://wikipedia.org.example.com/", "wikipedia.org.example.com"},
      {"https://www.mywikidata.org/", "mywikidata.org"},
      // Not an absolute address with a host.
      {"wikipedia", std::nullopt},
      {"en.wikipedia.org/wiki/X", std::nullopt},
      {"/Users/ana/Documents/report.pdf", std::nullopt},
      {"file:///Users/ana/report.pdf", std::nullopt},
      {"mailto:ana@example.com", std::nullopt},
      {"https://", std::nullopt},
      {"https://exa mple.com/", std::nullopt},
      {"https://example.com:http/", std::nullopt},
      {"https://[::1/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(siteLabel(c.address), c.label) << c.address;
  }
}

}  // namespace
}  // namespace ostrin
