#pragma once
// Short encyclopedia facts on who or what something is: Wikipedia's best
// matching articles, with Wikidata's entities when Wikipedia has none, and the
// first article's picture. The words pass the query guard first and every
// request goes through the network door.

#include "OstrinEgress/Broker/EgressBroker.hpp"
#include "OstrinEgress/Guard/QueryGuard.hpp"
#include "OstrinEgress/Pictures/PictureShrinking.hpp"
#include "OstrinSpec/Network/FactLooking.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace ostrin::egress {

class WikipediaLookup final : public FactLooking {
 public:
  using SmallPicture = egress::SmallPicture;
  // The picture shrunk to at most the given longest side; none when the bytes
  // are no picture or too large to decode.
  using Shrinking = std::function<std::optional<SmallPicture>(std::string_view data, std::int64_t maxPixelSize)>;

  struct Sites {
    // The action API addresses, ".../w/api.php".
    std::string wikipedia;
    std::string wikidata;
    // Where Wikidata's entity pages are: "https://…/wiki/".
    std::string entityPages;
    // Hosts pictures may be fetched from, with their subdomains.
    std::vector<std::string> pictureHosts;
  };

  // Without a way to shrink pictures, none is fetched.
  WikipediaLookup(std::shared_ptr<const EgressBroker> broker, QueryGuard queryGuard, Sites sites,
                  Shrinking shrinkPicture);

  // Throws EgressError, or Cancellation when stop is requested.
  std::vector<FactResult> lookUp(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                                 std::stop_token stop) override;

  struct Article {
    FactResult fact;
    std::optional<std::string> picture;

    bool operator==(const Article&) const = default;
  };

  // The best article first: not a disambiguation page, and not a list unless
  // the words ask for one.
  static void preferArticle(std::vector<Article>& articles, std::string_view words);
  // The address with https only and without its utm_ query items.
  static std::optional<std::string> cleanPictureAddress(std::string_view address);

 private:
  std::vector<Article> fetchWikipedia(const std::string& words, std::int64_t n, const std::optional<UUID>& run,
                                      std::stop_token stop) const;
  std::vector<FactResult> fetchWikidata(const std::string& words, std::int64_t n, const std::optional<UUID>& run,
                                        std::stop_token stop) const;
  std::optional<WebImage> fetchPicture(const std::optional<std::string>& address, const std::optional<UUID>& run,
                                       std::stop_token stop) const;
  std::string send(const std::string& api, const std::vector<std::pair<std::string, std::string>>& items,
                   const std::string& words, const std::optional<UUID>& run, std::stop_token stop) const;
  bool isPictureHost(std::string_view host) const;

  std::shared_ptr<const EgressBroker> broker_;
  QueryGuard queryGuard_;
  Sites sites_;
  Shrinking shrinkPicture_;
};

}  // namespace ostrin::egress
