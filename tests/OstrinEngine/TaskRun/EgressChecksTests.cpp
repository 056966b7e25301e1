#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

ToolParameter leaving(const char* name, ParameterRole role, bool isOptional = false, bool isList = false) {
  return ToolParameter{name, "What it is.", role, isOptional, isList, true, {}};
}

ToolParameter staying(const char* name, ParameterRole role) {
  return ToolParameter{name, "What it is.", role, false, false, false, {}};
}

ToolSpec egressSpec(std::vector<ToolParameter> parameters, RiskTier tier = RiskTier::read,
              std::optional<WebSource> source = std::nullopt) {
  return ToolSpec("a_tool", "web", "A tool.", "A tool", std::move(parameters), {Effect::network}, tier,
                  Provenance::web, false, {}, {}, {}, source);
}

TEST(CleanWebAddress, KeepsTheSchemeItWasWrittenWith) {
  const std::pair<const char*, const char*> cases[] = {
      {"HTTPS://WWW.Example.COM/Path/.", "https://example.com/path"},
      {"http://www.example.com/", "http://example.com"},
      {" www.example.com/a?b=c!\n", "example.com/a?b=c"},
      {"(https://www.example.com)", "https://www.example.com"},
      {"\"'example.org'\"", "example.org"},
  };
  for (const auto& [text, clean] : cases) EXPECT_EQ(cleanWebAddress(text), clean) << text;
  EXPECT_EQ(webAddressKey("https://www.example.com/"), "example.com");
}

TEST(WebAddressesIn, TakesEachAddressOnceAsWritten) {
  EXPECT_EQ(webAddressesIn("Read (https://Example.com/A). then example.com/A/ and www.example.com/a, or see "
                           "notes.txt and https://other.org?"),
            (std::vector<std::string>{"https://Example.com/A", "https://other.org"}));
  EXPECT_EQ(webAddressesIn("no address here, just words."), std::vector<std::string>{});
  EXPECT_EQ(requestWebAddresses("open HTTPS://www.a.org/x and b.com"),
            (std::set<std::string>{"https://a.org/x", "b.com"}));
}

TEST(CheckEgressArguments, LetsOnlyTypedWordsAndAddressesLeave) {
  const ToolSpec search =
      egressSpec({leaving("query", ParameterRole::query), leaving("count", ParameterRole::number, true),
                  staying("private", ParameterRole::text)});
  const ToolSpec page = egressSpec({leaving("url", ParameterRole::url)});
  const ToolSpec many = egressSpec({leaving("words", ParameterRole::query, false, true)});
  const std::set<std::string> searched{"https://found.org/page?id=1"};
  struct Case {
    const char* what;
    const ToolSpec* spec;
    JSONValue::Object arguments;
    const char* typed;
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {"typed words", &search, {{"query", "Paris Hotels"}}, "hotels in paris", std::nullopt},
      {"a word with an accent the person did not type", &search, {{"query", "H\u00F4tel Paris"}}, "hotel in paris",
       "query would send words the request does not contain: h\u00F4tel."},
      {"at most five missing words", &search, {{"query", "a b c d e f g"}}, "x",
       "query would send words the request does not contain: a, b, c, d, e."},
      {"values that do not leave are not checked", &search, {{"query", "paris"}, {"private", "my diary"}}, "paris",
       std::nullopt},
      {"a typed whole number", &search, {{"query", "paris"}, {"count", 12}}, "top 12 in paris", std::nullopt},
      {"a fraction never rests on words", &search, {{"query", "paris"}, {"count", 2.5}}, "2.5 paris",
       "count would send a number the request does not contain."},
      {"a number to a request with no words", &search, {{"count", 3}}, "",
       "count would send a number the request does not contain."},
      {"an address typed with its scheme, sent without", &page, {{"url", "www.bank.com/x"}},
       "open https://bank.com/x", std::nullopt},
      {"an address typed without a scheme, sent with one", &page, {{"url", "https://bank.com/x"}}, "open bank.com/x",
       std::nullopt},
      {"an address typed with https is never sent over plain http", &page, {{"url", "http://bank.com/x"}},
       "open https://bank.com/x",
       "url would open an address that is neither in the request nor among this run's search results: "
       "http://bank.com/x."},
      {"a search result given exactly", &page, {{"url", " https://found.org/page?id=1 "}}, "find it", std::nullopt},
      {"a search result given otherwise", &page, {{"url", "https://found.org/page?id=2"}}, "find it",
       "url would open an address that is neither in the request nor among this run's search results: "
       "https://found.org/page?id=2."},
      {"an empty list sends nothing", &many, {{"words", JSONValue::Array{}}}, "", std::nullopt},
      {"a list nested in a list", &many, {{"words", JSONValue::array({"a", JSONValue::array({"b"})})}}, "a b",
       "words would send a value that cannot be checked against the request."},
      {"true, false and null pass", &many, {{"words", JSONValue::array({true, nullptr})}}, "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkEgressArguments(c.arguments, *c.spec, c.typed, searched), c.refusal) << c.what;
  }
}

TEST(Disclosures, SayWhatLeavesAndWhoReceivesIt) {
  const ToolSpec weather = egressSpec({leaving("place", ParameterRole::text), leaving("day", ParameterRole::when)},
                                RiskTier::read, WebSource::weather);
  const JSONValue::Object forecast{{"place", "Oslo"}, {"day", "today"}};
  EXPECT_EQ(outboundOf(forecast, weather), Outbound::forSource("Oslo today", WebSource::weather));
  EXPECT_EQ(outboundOf(forecast, weather).size(), 2u);
  EXPECT_EQ(whoSeesAddressText(forecast, weather), "Apple sees this Mac's IP address, as it does for its own apps.");

  const ToolSpec page = egressSpec({leaving("url", ParameterRole::url), leaving("note", ParameterRole::text, true)});
  const JSONValue::Object addresses{{"url", "https://a.org/x"}, {"note", "example.org"}};
  EXPECT_EQ(outboundOf(addresses, page),
            (std::vector<Outbound>{{Outbound::Service::site, "a.org", "https://a.org/x", std::nullopt, std::nullopt},
                                   {Outbound::Service::other, "The internet", "example.org", std::nullopt,
                                    std::nullopt}}));
  EXPECT_EQ(whoSeesAddressText(addresses, page), "The site sees this Mac's IP address, as with any browser.");
  EXPECT_EQ(outgoingText(addresses, page), "https://a.org/x\nexample.org");
  EXPECT_TRUE(opensGivenAddress(page));
  EXPECT_FALSE(opensGivenAddress(egressSpec({leaving("url", ParameterRole::url, true)})));

  const ToolSpec send = ToolSpec("send_mail", "mail", "Send.", "Send mail",
                                 {staying("to", ParameterRole::person), staying("body", ParameterRole::text)},
                                 {Effect::sends}, RiskTier::outward, Provenance::personal, false);
  const JSONValue::Object mail{{"to", "Anna"}, {"body", "hi"}};
  EXPECT_EQ(outgoingValues(mail, send),
            (std::vector<OutgoingValue>{{"Anna", ParameterRole::person}, {"hi", ParameterRole::text}}));
  EXPECT_EQ(whoSeesAddressText(mail, send), "Whoever receives it sees this Mac's IP address.");

  ToolSpec quiet = send;
  quiet.tier = RiskTier::reversibleWrite;
  EXPECT_TRUE(outgoingValues(mail, quiet).empty());
  EXPECT_EQ(whoSeesAddressText(mail, quiet), std::nullopt);
  EXPECT_EQ(outgoingText(mail, quiet), std::nullopt);
  EXPECT_TRUE(outboundOf(mail, quiet).empty());
}

TEST(WebResultsForModel, KeepsSecureAddressesWithTitlesOnOneLine) {
  ToolResult result;
  const std::string longTitle(200, 't');
  result.data = JSONValue::object(
      {{"results", JSONValue::array({
                       JSONValue::object({{"title", "One\n\nTwo"}, {"url", " HTTPS://a.org/x "}}),
                       JSONValue::object({{"title", "Plain"}, {"url", "http://b.org"}}),
                       JSONValue::object({{"title", "Spaced"}, {"url", "https://c.org/a b"}}),
                       JSONValue::object({{"url", "https://d.org"}}),
                       JSONValue::object({{"title", longTitle}, {"url", "https://e.org"}}),
                       JSONValue::object({{"title", "No address"}}),
                   })}});
  EXPECT_EQ(webResultsForModel(result),
            (std::vector<WebResult>{{"One Two", "HTTPS://a.org/x"}, {"", "https://d.org"},
                                    {std::string(120, 't'), "https://e.org"}}));
  EXPECT_TRUE(webResultsForModel(ToolResult{}).empty());
}

}  // namespace
}  // namespace ostrin::engine
