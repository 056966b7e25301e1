#pragma once
// A loopback HTTPS site that stands in for a public one: its name is pinned
// to 127.0.0.1, only that address may be reached, and a broker over a real
// transport sends to it and ledgers into a temporary folder.

#include "OstrinEgress/Broker/CurlTransport.hpp"
#include "OstrinEgress/Broker/EgressBroker.hpp"

#include "../Platform/TemporaryFolder.hpp"
#include "TestTLSServer.hpp"

#include <memory>
#include <string>

namespace ostrin::egress {

constexpr const char* loopbackSiteName = "ostrin-site.example";

// An answer with its length announced; `extra` holds whole header lines.
inline std::string httpReply(int status, const std::string& body, const std::string& extra = "") {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

class LoopbackSite {
 public:
  explicit LoopbackSite(TestTLSServer::Handler handler) : server_(authority_, std::move(handler)) {}

  std::string address(const std::string& path) const {
    return "https://" + std::string(loopbackSiteName) + ":" + std::to_string(server_.port()) + path;
  }

  std::shared_ptr<EgressBroker> broker(EgressBroker::Limits limits = {}) const {
    CurlTransport::Options options;
    options.trustedAuthorities = authority_.authority();
    options.mayConnect = [](std::string_view address) { return address == "127.0.0.1"; };
    options.pinnedNames = {std::string(loopbackSiteName) + ":" + std::to_string(server_.port()) + ":127.0.0.1"};
    return std::make_shared<EgressBroker>(ledger_, limits, EgressBroker::Identity{"2.3", "https://ostrin.example/"},
                                          std::make_shared<CurlTransport>(std::move(options)));
  }

  TestTLSServer& server() { return server_; }
  EgressLedger& ledger() { return *ledger_; }

 private:
  TestAuthority authority_{loopbackSiteName};
  TestTLSServer server_;
  platform::TemporaryFolder folder_;
  std::shared_ptr<EgressLedger> ledger_ = EgressLedger::open(folder_.path() + "/egress-ledger.jsonl");
};

}  // namespace ostrin::egress
