#pragma once
// The program's updater: it reads the signed feed through its own brokers,
// picks the newest version this system can run, downloads it, has it checked
// and staged, and reports each state. The staged version is installed only
// when the program ends: unpacked beside the running one under "versions",
// then the "current" link is swapped in one step, and the program is started
// again through the stable path. A copy the system's package manager
// installed never updates itself.

#include "OstrinEgress/Broker/EgressBroker.hpp"
#include "OstrinEgress/Broker/Transport.hpp"
#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinEgress/Updates/UpdateVerifier.hpp"
#include "OstrinSpec/Updates/AppUpdating.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::egress {

class AppUpdater final : public AppUpdating {
 public:
  struct Setup {
    UpdateSource source;
    // None when the network ledger could not be opened.
    std::shared_ptr<EgressLedger> ledger;
    // "Updates" in the support folder.
    std::string folder;
    // The running build.
    std::string build;
    bool online = true;
    // The installation folder when this copy updates itself; none when the
    // system's package manager installed it.
    std::optional<std::string> installation;
    EgressBroker::Identity identity;
    // How the feed and the archive travel (a CurlTransport in the program);
    // without one the updater is offline.
    std::shared_ptr<Transport> transport;
  };

  explicit AppUpdater(Setup setup);

  UpdateStatus status() override;
  UpdateStatus check(std::stop_token stop = {}) override;
  Broadcast<UpdateStatus>::Listener statuses() override;
  bool hasReadyUpdate(const std::string& installation) override;
  bool installReadyUpdate(const std::string& installation) override;

  // The staged program and its build, when it can be installed there.
  std::optional<std::pair<std::string, std::string>> readyUpdate(const std::string& installation) const;

 private:
  void publish(UpdateStatus status);
  UpdateStatus checkOnline(std::stop_token stop);

  const Setup setup_;
  const std::optional<UpdateVerifier> verifier_;
  const std::optional<EgressBroker> feedBroker_;
  const std::optional<EgressBroker> downloadBroker_;

  std::mutex lock_;
  UpdateStatus status_;
  Broadcast<UpdateStatus> listeners_;
  // Held while a staging runs; installing never reads a half-made "Ready".
  std::mutex staging_;
};

// The installation folder of the program at this path when it runs from a
// self-updating layout ("<folder>/current" a link into "<folder>/versions")
// that this process may change; none otherwise.
std::optional<std::string> selfUpdatingInstallation(const std::string& program);

// How the program is started again after an update: the stable path of its
// launcher in the installation and the arguments that say so.
struct Relaunch {
  std::string program;
  std::vector<std::string> arguments;
  bool operator==(const Relaunch&) const = default;
};
Relaunch relaunchAfterUpdate(const std::string& installation, bool quiet);

}  // namespace ostrin::egress
