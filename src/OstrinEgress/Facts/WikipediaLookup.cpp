#include "OstrinEgress/Facts/WikipediaLookup.hpp"

#include "OstrinEgress/Addresses/WebURL.hpp"
#include "OstrinEgress/Pages/ReadableText.hpp"
#include "OstrinEgress/Search/SearchEndpoint.hpp"
#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrin::egress {

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

const JSONValue::Object& answerObject(std::string_view body, const std::string& site, JSONValue& holder) {
  try {
    holder = JSONValue::parse(body);
  } catch (const CodingError&) {
    holder = JSONValue();
  }
  const JSONValue::Object* object = holder.objectValue();
  if (object == nullptr)
    throw EgressError::withText(EgressError::Kind::unreadable, site + " did not answer with what was asked for.");
  if (const JSONValue* error = holder.member("error"); error != nullptr && error->objectValue() != nullptr) {
    const JSONValue* code = error->member("code");
    const std::string text = code != nullptr && code->stringValue() != nullptr ? *code->stringValue() : "unknown";
    if (text == "maxlag") throw EgressError::withNumber(EgressError::Kind::status, 503);
    throw EgressError::withText(EgressError::Kind::unreadable, site + " answered with an error (" + text + ").");
  }
  return *object;
}

std::string textOf(const JSONValue& object, std::string_view key) {
  const JSONValue* member = object.member(key);
  return member != nullptr && member->stringValue() != nullptr ? *member->stringValue() : std::string();
}

bool isLineBreak(UChar32 point) {
  return point == '\n' || point == '\v' || point == '\f' || point == '\r' || point == 0x85 || point == 0x2028 ||
         point == 0x2029;
}

// The extract's paragraphs, tidied, one a line.
std::string summaryOf(std::string_view extract) {
  std::string summary;
  std::size_t start = 0;
  const auto flush = [&](std::string_view piece) {
    const std::string tidied = ReadableText::tidy(piece);
    if (tidied.empty()) return;
    if (!summary.empty()) summary += '\n';
    summary += tidied;
  };
  const auto length = static_cast<std::int32_t>(extract.size());
  for (std::int32_t offset = 0; offset < length;) {
    const auto at = static_cast<std::size_t>(offset);
    UChar32 point = 0;
    U8_NEXT(extract.data(), offset, length, point);
    if (!isLineBreak(point)) continue;
    flush(extract.substr(start, at - start));
    start = static_cast<std::size_t>(offset);
  }
  flush(extract.substr(start));
  return summary;
}

std::optional<WikipediaLookup::Article> article(const JSONValue& page) {
  const JSONValue* title = page.member("title");
  const JSONValue* url = page.member("fullurl");
  if (title == nullptr || title->stringValue() == nullptr || url == nullptr || url->stringValue() == nullptr ||
      !url->stringValue()->starts_with("https://"))
    return std::nullopt;
  std::string summary = summaryOf(textOf(page, "extract"));
  std::string description = ReadableText::tidy(textOf(page, "description"));
  if (summary.empty() && description.empty()) return std::nullopt;
  std::optional<std::string> picture;
  if (const JSONValue* thumbnail = page.member("thumbnail"); thumbnail != nullptr) {
    const JSONValue* source = thumbnail->member("source");
    if (source != nullptr && source->stringValue() != nullptr && parseWebURL(*source->stringValue()))
      picture = *source->stringValue();
  }
  return WikipediaLookup::Article{
      FactResult{*title->stringValue(), std::move(description), std::move(summary), *url->stringValue(), "Wikipedia",
                 std::nullopt},
      picture};
}

std::optional<FactResult> fact(const JSONValue& entity, const std::string& entityPages) {
  const JSONValue* id = entity.member("id");
  const JSONValue* label = entity.member("label");
  const JSONValue* description = entity.member("description");
  if (id == nullptr || id->stringValue() == nullptr || label == nullptr || label->stringValue() == nullptr ||
      description == nullptr || description->stringValue() == nullptr)
    return std::nullopt;
  const std::string& code = *id->stringValue();
  if (code.size() < 2 || code.front() != 'Q' ||
      !std::all_of(code.begin() + 1, code.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::string tidied = ReadableText::tidy(*description->stringValue());
  if (tidied.empty()) return std::nullopt;
  return FactResult{*label->stringValue(), std::move(tidied), "", entityPages + code, "Wikidata", std::nullopt};
}

// The address with its query replaced by the items; none when it is no address.
std::optional<std::string> withQuery(const std::string& api, const Items& items) {
  if (!parseWebURL(api)) return std::nullopt;
  const std::string base = api.substr(0, api.find_first_of("?#"));
  const std::string fragment = api.find('#') == std::string::npos ? "" : api.substr(api.find('#'));
  return base + "?" + formURLEncoded(items) + fragment;
}

}  // namespace

WikipediaLookup::WikipediaLookup(std::shared_ptr<const EgressBroker> broker, QueryGuard queryGuard, Sites sites,
                                 Shrinking shrinkPicture)
    : broker_(std::move(broker)),
      queryGuard_(std::move(queryGuard)),
      sites_(std::move(sites)),
      shrinkPicture_(std::move(shrinkPicture)) {
  for (std::string& host : sites_.pictureHosts) host = lowercased(host);
}

std::vector<FactResult> WikipediaLookup::lookUp(const std::string& query, std::int64_t limit,
                                                const std::optional<UUID>& run, std::stop_token stop) {
  const std::string words(trimmingSpacesAndLineBreaks(query));
  queryGuard_.check(words);
  const std::int64_t n = std::clamp<std::int64_t>(limit, 1, 5);
  std::vector<Article> articles = fetchWikipedia(words, n, run, stop);
  if (articles.empty()) {
    std::vector<FactResult> facts = fetchWikidata(words, n, run, stop);
    if (static_cast<std::int64_t>(facts.size()) > n) facts.resize(static_cast<std::size_t>(n));
    return facts;
  }
  preferArticle(articles, words);
  if (static_cast<std::int64_t>(articles.size()) > n) articles.resize(static_cast<std::size_t>(n));
  articles.front().fact.image = fetchPicture(articles.front().picture, run, stop);
  std::vector<FactResult> facts;
  for (Article& kept : articles) facts.push_back(std::move(kept.fact));
  return facts;
}

std::string WikipediaLookup::send(const std::string& api, const Items& items, const std::string& words,
                                  const std::optional<UUID>& run, std::stop_token stop) const {
  const std::optional<std::string> address = withQuery(api, items);
  if (!address) throw EgressError::withText(EgressError::Kind::unreadable, "The lookup address could not be made.");
  EgressRequest request;
  request.purpose = LedgerEntry::Purpose::facts;
  request.url = *address;
  request.method = EgressRequest::Method::get;
  request.headers = {{"Accept", "application/json"}};
  request.query = words;
  request.run = run;
  request.identity = EgressIdentity::ostrin;
  EgressResponse response = broker_->send(request, stop);
  if (response.status < 200 || response.status > 299)
    throw EgressError::withNumber(EgressError::Kind::status, response.status);
  return std::move(response.body);
}

std::vector<WikipediaLookup::Article> WikipediaLookup::fetchWikipedia(const std::string& words, std::int64_t n,
                                                                      const std::optional<UUID>& run,
                                                                      std::stop_token stop) const {
  const std::string count = std::to_string(n);
  const std::string body = send(sites_.wikipedia,
                                {{"action", "query"},
                                 {"format", "json"},
                                 {"formatversion", "2"},
                                 {"generator", "search"},
                                 {"gsrsearch", words},
                                 {"gsrlimit", count},
                                 {"gsrnamespace", "0"},
                                 {"prop", "extracts|description|info|pageimages"},
                                 {"exintro", "1"},
                                 {"explaintext", "1"},
                                 {"exlimit", count},
                                 {"exchars", "1200"},
                                 {"inprop", "url"},
                                 {"piprop", "thumbnail"},
                                 {"pithumbsize", "640"},
                                 {"pilimit", count},
                                 {"redirects", "1"},
                                 {"maxlag", "5"}},
                                words, run, stop);
  JSONValue holder;
  answerObject(body, "Wikipedia", holder);
  const JSONValue* queryPart = holder.member("query");
  const JSONValue* pages = queryPart != nullptr ? queryPart->member("pages") : nullptr;
  if (pages == nullptr || pages->arrayValue() == nullptr) return {};
  std::vector<const JSONValue*> sorted;
  for (const JSONValue& page : *pages->arrayValue()) sorted.push_back(&page);
  const auto indexOf = [](const JSONValue* page) {
    const JSONValue* index = page->member("index");
    const std::optional<double> number = index != nullptr ? index->numberValue() : std::nullopt;
    if (!number || !std::isfinite(*number) || std::fabs(*number) >= 9e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(*number);
  };
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const JSONValue* a, const JSONValue* b) { return indexOf(a) < indexOf(b); });
  std::vector<Article> articles;
  for (const JSONValue* page : sorted)
    if (auto found = article(*page)) articles.push_back(std::move(*found));
  return articles;
}

std::vector<FactResult> WikipediaLookup::fetchWikidata(const std::string& words, std::int64_t n,
                                                       const std::optional<UUID>& run, std::stop_token stop) const {
  const std::string body = send(sites_.wikidata,
                                {{"action", "wbsearchentities"},
                                 {"format", "json"},
                                 {"formatversion", "2"},
                                 {"search", words},
                                 {"language", "en"},
                                 {"uselang", "en"},
                                 {"type", "item"},
                                 {"limit", std::to_string(n)},
                                 {"maxlag", "5"}},
                                words, run, stop);
  JSONValue holder;
  answerObject(body, "Wikidata", holder);
  const JSONValue* search = holder.member("search");
  std::vector<FactResult> facts;
  if (search == nullptr || search->arrayValue() == nullptr) return facts;
  for (const JSONValue& entity : *search->arrayValue())
    if (auto found = fact(entity, sites_.entityPages)) facts.push_back(std::move(*found));
  return facts;
}

std::optional<WebImage> WikipediaLookup::fetchPicture(const std::optional<std::string>& address,
                                                      const std::optional<UUID>& run, std::stop_token stop) const {
  if (!address || !shrinkPicture_) return std::nullopt;
  const std::optional<std::string> cleaned = cleanPictureAddress(*address);
  if (!cleaned) return std::nullopt;
  const std::optional<WebURL> url = parseWebURL(*cleaned);
  if (!url || !isPictureHost(url->host)) return std::nullopt;
  EgressRequest request;
  request.purpose = LedgerEntry::Purpose::picture;
  request.url = *cleaned;
  request.method = EgressRequest::Method::get;
  request.headers = {{"Accept", "image/avif,image/webp,image/png,image/jpeg,image/*;q=0.8"}};
  request.run = run;
  request.identity = EgressIdentity::ostrin;
  EgressResponse response;
  try {
    response = broker_->send(request, stop);
  } catch (const EgressError&) {
    return std::nullopt;
  }
  if (response.status < 200 || response.status > 299) return std::nullopt;
  std::optional<SmallPicture> small = shrinkPicture_(response.body, 720);
  if (!small) return std::nullopt;
  return WebImage{std::move(small->data), small->width, small->height, *cleaned};
}

bool WikipediaLookup::isPictureHost(std::string_view host) const {
  const std::string lower = lowercased(host);
  return std::any_of(sites_.pictureHosts.begin(), sites_.pictureHosts.end(), [&](const std::string& allowed) {
    return lower == allowed || lower.ends_with("." + allowed);
  });
}

void WikipediaLookup::preferArticle(std::vector<Article>& articles, std::string_view words) {
  static const TextPattern mayReferTo("\\bmay (?:also )?refer to\\b", TextPattern::Case::insensitive);
  static const TextPattern listTitle("^(?:Lists? of|Index of|Outline of|Glossary of|Timeline of) ");
  static const TextPattern asksForList("\\b(?:list|lists|index|outline|glossary|timeline)\\b",
                                       TextPattern::Case::insensitive);
  const auto qualifies = [&](const Article& candidate) {
    const FactResult& f = candidate.fact;
    if (f.title.ends_with("(disambiguation)")) return false;
    if (lowercased(f.description).find("topics referred to by the same term") != std::string::npos) return false;
    if (mayReferTo.find(f.summary)) return false;
    if (!listTitle.find(f.title)) return true;
    return asksForList.find(words).has_value();
  };
  const auto chosen = std::find_if(articles.begin(), articles.end(), qualifies);
  if (chosen == articles.end() || chosen == articles.begin()) return;
  std::rotate(articles.begin(), chosen, chosen + 1);
}

std::optional<std::string> WikipediaLookup::cleanPictureAddress(std::string_view address) {
  if (schemeOf(address) != "https") return std::nullopt;
  const std::size_t hash = address.find('#');
  const std::string_view fragment = hash == std::string_view::npos ? "" : address.substr(hash);
  const std::string_view beforeFragment = address.substr(0, hash);
  const std::size_t question = beforeFragment.find('?');
  std::string cleaned(beforeFragment.substr(0, question));
  if (question != std::string_view::npos) {
    std::string kept;
    std::string_view query = beforeFragment.substr(question + 1);
    while (true) {
      const std::size_t amp = query.find('&');
      const std::string_view item = query.substr(0, amp);
      if (!item.empty() && !lowercased(item.substr(0, item.find('='))).starts_with("utm_")) {
        if (!kept.empty()) kept += '&';
        kept += item;
      }
      if (amp == std::string_view::npos) break;
      query.remove_prefix(amp + 1);
    }
    if (!kept.empty()) cleaned += "?" + kept;
  }
  cleaned += fragment;
  if (!parseWebURL(cleaned)) return std::nullopt;
  return cleaned;
}

}  // namespace ostrin::egress
