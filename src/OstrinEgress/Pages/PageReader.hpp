#pragma once
// The page reading service: fetches a web page through the network door as
// a desktop browser would and gives back its address, title and readable
// text. HTML and plain-text pages are read; anything else is refused with a
// sentence naming what the address holds.

#include "OstrinEgress/Broker/EgressBroker.hpp"
#include "OstrinSpec/Network/PageReading.hpp"

#include <memory>

namespace ostrin::egress {

class PageReader final : public PageReading {
 public:
  explicit PageReader(std::shared_ptr<const EgressBroker> broker) : broker_(std::move(broker)) {}

  // Throws EgressError, or Cancellation when stop is requested.
  PageText read(const std::string& url, std::int64_t limit, const std::optional<UUID>& run,
                std::stop_token stop) override;

 private:
  std::shared_ptr<const EgressBroker> broker_;
};

// The media type and character set named by a content-type header, both
// lower-cased: "Text/HTML; Charset=ISO-8859-1" gives text/html and
// iso-8859-1.
struct ContentType {
  std::string mediaType;
  std::optional<std::string> characterSet;

  bool operator==(const ContentType&) const = default;
};
ContentType readContentType(std::string_view header);

}  // namespace ostrin::egress
