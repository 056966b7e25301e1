#pragma once
// The transport over libcurl: https only with TLS 1.2 or later and verified
// certificates, no cookies, no .netrc, no proxy from the environment, no
// redirect followed, and every address a name resolves to checked when its
// socket is opened, so nothing reaches a local or private address.

#include "OstrinEgress/Broker/Transport.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::egress {

class CurlTransport final : public Transport {
 public:
  struct Options {
    // The certificate authorities to trust; the system's when none.
    std::optional<std::string> trustedAuthorities;
    // Whether a connection may be opened to the address ("93.184.216.34",
    // "2a00::1"); public addresses only unless told otherwise.
    std::function<bool(std::string_view address)> mayConnect;
    // Names answered without asking the resolver, as "host:port:address".
    std::vector<std::string> pinnedNames;
  };

  CurlTransport();
  explicit CurlTransport(Options options);

  TransferOutcome transfer(const Hop& hop, std::size_t limit, std::stop_token stop) override;

 private:
  Options options_;
};

}  // namespace ostrin::egress
