#pragma once
// The person's internet choice kept in a small text file of the support
// folder, "web-access", when the application keeps it nowhere else: "allowed"
// or "off" and a line feed; no file means ask. Read afresh on every call;
// reading falls back to ask and a failed write is dropped, so no failure
// reaches a run.

#include "OstrinSpec/Network/WebConsent.hpp"

#include <mutex>
#include <string>

namespace ostrin::live {

class WebConsentFile final : public WebConsent {
 public:
  explicit WebConsentFile(std::string file);

  WebAccess access() override;
  void setAccess(WebAccess access) override;

 private:
  std::string file_;
  std::mutex lock_;
};

}  // namespace ostrin::live
