#pragma once
// The one search provider: the product maker's relay, which passes the
// person's words on to Brave Search. Each search is posted as JSON with this
// installation's code and the count wanted; the relay's answers and its
// refusals (the monthly allowance used up, the relay not set up) are read
// into results and worded errors.

#include "OstrinEgress/Search/InstallCode.hpp"
#include "OstrinEgress/Search/SearchProvider.hpp"

namespace ostrin::egress {

class BraveRelay final : public SearchProvider {
 public:
  // Without an address the relay offers no search.
  BraveRelay(std::optional<std::string> address, InstallCode installCode)
      : address_(std::move(address)), installCode_(std::move(installCode)) {}

  std::string name() const override { return "Brave Search"; }
  std::chrono::milliseconds spacing() const override { return std::chrono::milliseconds(300); }
  std::optional<std::string> unreadyReason() const override;
  SearchEndpoint endpoint(std::int64_t count) const override;
  std::vector<WebResult> results(std::string_view body, std::int64_t count) const override;
  std::optional<EgressError> failure(int status, std::string_view body) const override;

 private:
  std::optional<std::string> address_;
  InstallCode installCode_;
};

}  // namespace ostrin::egress
