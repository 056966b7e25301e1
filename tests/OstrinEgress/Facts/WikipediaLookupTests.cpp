#include "OstrinEgress/Facts/WikipediaLookup.hpp"

#include "OstrinSpec/Coding/JSONValue.hpp"

#include "LoopbackSite.hpp"

#include <gtest/gtest.h>

namespace ostrin::egress {
namespace {

using Kind = EgressError::Kind;
using Article = WikipediaLookup::Article;

Article titled(std::string title, std::string description = "d", std::string summary = "s") {
  return Article{FactResult{std::move(title), std::move(description), std::move(summary), "https://w.example/x",
                            "Wikipedia", std::nullopt},
                 std::nullopt};
}

std::vector<std::string> titlesOf(const std::vector<Article>& articles) {
  std::vector<std::string> titles;
  for (const Article& a : articles) titles.push_back(a.fact.title);
  return titles;
}

TEST(WikipediaLookup, PutsTheBestArticleFirst) {
  struct Case {
    std::vector<Article> articles;
    std::string words;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{titled("Mercury (disambiguation)"), titled("Mercury (planet)"), titled("Mercury (element)")},
       "mercury",
       {"Mercury (planet)", "Mercury (disambiguation)", "Mercury (element)"}},
      {{titled("Java", "Topics referred to by the same term"), titled("Java (island)")}, "java",
       {"Java (island)", "Java"}},
      {{titled("Jaguar", "d", "Jaguar may also refer to: a car"), titled("Jaguar (cat)")}, "jaguar",
       {"Jaguar (cat)", "Jaguar"}},
      {{titled("List of rivers"), titled("River")}, "rivers", {"River", "List of rivers"}},
      {{titled("List of rivers"), titled("River")}, "list of rivers", {"List of rivers", "River"}},
      {{titled("Timeline of Rome"), titled("Rome")}, "timelines of rome", {"Rome", "Timeline of Rome"}},
      {{titled("A (disambiguation)"), titled("B (disambiguation)")}, "a", {"A (disambiguation)", "B (disambiguation)"}},
  };
  for (const Case& c : cases) {
    std::vector<Article> articles = c.articles;
    WikipediaLookup::preferArticle(articles, c.words);
    EXPECT_EQ(titlesOf(articles), c.order) << c.words;
  }
}

TEST(WikipediaLookup, CleansPictureAddresses) {
  struct Case {
    std::string address;
    std::optional<std::string> cleaned;
  };
  const Case cases[] = {
      {"https://upload.example/a.jpg?utm_source=x&width=640", "https://upload.example/a.jpg?width=640"},
      {"https://upload.example/a.jpg?UTM_a=1&utm_b=2", "https://upload.example/a.jpg"},
      {"https://upload.example/a.jpg", "https://upload.example/a.jpg"},
      {"http://upload.example/a.jpg", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(WikipediaLookup::cleanPictureAddress(c.address), c.cleaned) << c.address;
}

JSONValue page(std::optional<int> index, std::string title, std::string extract, std::string description = "",
               std::string url = "https://en.example/wiki/x", std::optional<std::string> thumbnail = std::nullopt) {
  JSONValue::Object object{{"title", title}, {"fullurl", url}, {"extract", extract}, {"description", description}};
  if (index) object["index"] = *index;
  if (thumbnail) object["thumbnail"] = JSONValue::object({{"source", *thumbnail}});
  return object;
}

std::string pagesAnswer(JSONValue::Array pages) {
  return JSONValue::object({{"query", JSONValue::object({{"pages", JSONValue(std::move(pages))}})}}).jsonText();
}

class WikipediaLookupTest : public testing::Test {
 protected:
  std::vector<FactResult> lookUp(const std::string& words, std::int64_t limit = 3) {
    WikipediaLookup lookup(site.broker(), QueryGuard{{"kiwiana"}, 300, 8},
                           {site.address("/wiki/w/api.php"), site.address("/data/w/api.php"),
                            "https://data.example/wiki/", {"OSTRIN-SITE.example"}},
                           [](std::string_view data, std::int64_t side) -> std::optional<WikipediaLookup::SmallPicture> {
                             if (data != "picture bytes") return std::nullopt;
                             return WikipediaLookup::SmallPicture{{1, 2}, side, side / 2};
                           });
    return lookup.lookUp(words, limit, std::nullopt, {});
  }
  EgressError errorOf(const std::string& words) {
    try {
      lookUp(words);
    } catch (const EgressError& error) {
      return error;
    }
    ADD_FAILURE() << "no error for " << words;
    return EgressError::plain(Kind::offline);
  }
  std::vector<std::string> paths() {
    std::vector<std::string> seen;
    for (const auto& request : site.server().requests()) seen.push_back(request.path);
    return seen;
  }

  static std::string searchOf(const std::string& path) {
    const std::size_t at = path.find("search=");
    return at == std::string::npos ? "" : path.substr(at + 7, path.find('&', at) - at - 7);
  }

  LoopbackSite site{[this](const TestTLSServer::Request& request) {
    const std::string& p = request.path;
    if (p.starts_with("/picture")) return httpReply(200, "picture bytes");
    if (p.starts_with("/wiki/")) {
      const std::string words = searchOf(p);
      if (words == "moon")
        return httpReply(200, pagesAnswer({page(std::nullopt, "Moon landing", "Apollo.", "", "https://en.example/l"),
                                           page(3, "Moon (disambiguation)", "Moon may refer to:", ""),
                                           page(1, "Moon", "First para.\n\nSecond  para.\n\u2029Third.",
                                                "Natural satellite", "https://en.example/Moon",
                                                site.address("/picture.jpg?utm_source=x&width=640"))}));
      if (words == "elsewhere")
        return httpReply(200, pagesAnswer({page(1, "Far", "Text.", "", "https://en.example/Far",
                                                "https://other.example/p.jpg")}));
      if (words == "lagging") return httpReply(200, R"({"error":{"code":"maxlag"}})");
      if (words == "broken") return httpReply(200, R"({"error":{"code":"badvalue"}})");
      if (words == "listed") return httpReply(200, "[]");
      if (words == "down") return httpReply(500, "");
      return httpReply(200, pagesAnswer({page(1, "No text", "", ""), page(2, "Plain", "x", "", "http://en.example/p"),
                                         JSONValue::object({{"fullurl", "https://en.example/t"}, {"extract", "x"}})}));
    }
    return httpReply(200, R"({"search":[{"id":"P31","label":"instance of","description":"property"},)"
                          R"({"id":"Q42","label":"Douglas Adams","description":" English  writer "},)"
                          R"({"id":"Q1","label":"Universe","description":" "},"odd"]})");
  }};
};

TEST_F(WikipediaLookupTest, GivesWikipediaArticlesBestFirstWithTheFirstPicture) {
  const std::vector<FactResult> facts = lookUp("  moon \n", 9);
  ASSERT_EQ(facts.size(), 3u);
  EXPECT_EQ(facts[0], (FactResult{"Moon", "Natural satellite", "First para.\nSecond para.\nThird.",
                                  "https://en.example/Moon", "Wikipedia",
                                  WebImage{{1, 2}, 720, 360, site.address("/picture.jpg?width=640")}}));
  EXPECT_EQ(facts[1].title, "Moon (disambiguation)") << "pages go by their index, those without one last";
  EXPECT_EQ(facts[2].title, "Moon landing");
  EXPECT_EQ(facts[1].image, std::nullopt);

  const auto seen = paths();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0],
            "/wiki/w/api.php?action=query&format=json&formatversion=2&generator=search&gsrsearch=moon&gsrlimit=5"
            "&gsrnamespace=0&prop=extracts%7Cdescription%7Cinfo%7Cpageimages&exintro=1&explaintext=1&exlimit=5"
            "&exchars=1200&inprop=url&piprop=thumbnail&pithumbsize=640&pilimit=5&redirects=1&maxlag=5");
  EXPECT_EQ(seen[1], "/picture.jpg?width=640");
  const auto requests = site.server().requests();
  EXPECT_EQ(requests[0].headers.at("accept"), "application/json");
  EXPECT_TRUE(requests[0].headers.at("user-agent").starts_with("Ostrin/"));
  const auto entries = site.ledger().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].purpose, LedgerEntry::Purpose::facts);
  EXPECT_EQ(entries[0].query, "moon");
  EXPECT_EQ(entries[1].purpose, LedgerEntry::Purpose::picture);
}

TEST_F(WikipediaLookupTest, FallsBackToWikidataWhenNoArticleIsUsable) {
  EXPECT_EQ(lookUp("douglas", 0), (std::vector<FactResult>{{"Douglas Adams", "English writer", "",
                                                            "https://data.example/wiki/Q42", "Wikidata",
                                                            std::nullopt}}));
  const auto seen = paths();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].find("gsrlimit=1&") != std::string::npos) << seen[0];
  EXPECT_EQ(seen[1],
            "/data/w/api.php?action=wbsearchentities&format=json&formatversion=2&search=douglas&language=en"
            "&uselang=en&type=item&limit=1&maxlag=5");
}

TEST_F(WikipediaLookupTest, FetchesNoPictureFromAnotherHost) {
  const std::vector<FactResult> facts = lookUp("elsewhere");
  ASSERT_EQ(facts.size(), 1u);
  EXPECT_EQ(facts[0].image, std::nullopt);
  EXPECT_EQ(paths().size(), 1u);
}

TEST_F(WikipediaLookupTest, WordsWhatGoesWrong) {
  EXPECT_EQ(errorOf("lagging"), EgressError::withNumber(Kind::status, 503));
  EXPECT_EQ(errorOf("broken"), EgressError::withText(Kind::unreadable, "Wikipedia answered with an error (badvalue)."));
  EXPECT_EQ(errorOf("listed"),
            EgressError::withText(Kind::unreadable, "Wikipedia did not answer with what was asked for."));
  EXPECT_EQ(errorOf("down"), EgressError::withNumber(Kind::status, 500));
  const std::size_t sent = paths().size();
  EXPECT_EQ(errorOf("   ").kind(), Kind::queryRefused);
  EXPECT_EQ(errorOf("ask kiwiana").kind(), Kind::queryRefused);
  EXPECT_EQ(paths().size(), sent) << "refused words are never sent";
}

}  // namespace
}  // namespace ostrin::egress
