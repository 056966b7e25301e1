#pragma once
// The short site name that answers and source lists show beside a quote or a
// link: the two encyclopedia services by their names, other sites by their
// host without a leading "www.".

#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

// "Wikipedia" for wikipedia.org and its subdomains, "Wikidata" for
// wikidata.org and its subdomains, otherwise the lowercased host without
// "www.". None for a text that is not an absolute address with a host.
std::optional<std::string> siteLabel(std::string_view address);

}  // namespace ostrin
