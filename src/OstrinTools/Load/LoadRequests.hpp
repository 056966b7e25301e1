#pragma once
// The request compiler of load requests ("balance the load on my computer",
// "my laptop is slow and hot, fix it", "close the apps I'm not using"): it
// reads the words without the model, takes an instant reading of the load
// and compiles a step that offers to quit idle apps holding much memory and a
// step that moves heavy background work (or only measures memory again).
// After the steps ran it words the answer from their outcomes. Without a
// process control it says that balancing is not switched on.

#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Health/LoadTiming.hpp"
#include "OstrinSpec/Health/ProcessControl.hpp"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

class LoadRequests : public RequestCompiler, public ReadsAlone {
 public:
  // control: none when load balancing is switched off. Only the timing's
  // quit window is used here.
  LoadRequests(std::shared_ptr<ProcessControl> control, LoadTiming timing);
  ~LoadRequests() override;

  std::string domain() const override { return "system"; }
  std::string intent() const override { return "balance_load"; }
  bool claims(std::string_view request, std::string_view routedIntent, std::stop_token stop) override;
  bool readAlone(std::string_view request, std::stop_token stop) override;
  Compilation compile(std::string_view request, const std::set<std::string, std::less<>>& tools,
                      TypedAsking& asking, std::stop_token stop) override;
  std::string follow(const Compilation& compilation, const std::vector<StepOutcome>& outcomes,
                     std::stop_token stop) override;

 private:
  std::shared_ptr<ProcessControl> control_;
  LoadTiming timing_;
};

}  // namespace ostrin::tools
