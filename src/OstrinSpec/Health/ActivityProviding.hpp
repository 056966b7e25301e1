#pragma once
// The source of the activity page: samples of the running processes with the
// whole computer's figures and the AI agent sessions, the details of one
// process, and quitting a process or a whole agent session. The refusals are
// answered at once from what the source was made with; every other call
// blocks until done.

#include "OstrinSpec/Health/ActivityTotals.hpp"
#include "OstrinSpec/Health/AgentsReading.hpp"
#include "OstrinSpec/Health/ProcessDetails.hpp"
#include "OstrinSpec/Health/ProcessRow.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace ostrin {

struct ActivitySample {
  std::vector<ProcessRow> rows;
  ActivityTotals totals;
  std::optional<AgentsReading> agents;

  bool operator==(const ActivitySample&) const = default;
};

class ActivityProviding {
 public:
  virtual ~ActivityProviding();

  // None when the process table cannot be listed. A stop request does not
  // cut a sample short.
  virtual std::optional<ActivitySample> sample(const ActivityNeeds& needs, std::stop_token stop) = 0;
  virtual ProcessDetails details(const ProcessRow& row) = 0;
  // Why the row must not or cannot be quit; none when it may be.
  virtual std::optional<std::string> quitRefusal(const ProcessRow& row) const = 0;
  virtual QuitOutcome quit(const ProcessRow& row, bool force, std::stop_token stop) = 0;
  virtual std::optional<std::string> sessionQuitRefusal(const AgentSession& session) const = 0;
  // Children first, the root last.
  virtual QuitOutcome quitSession(const AgentSession& session, bool force, std::stop_token stop) = 0;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ActivitySample& value);
void decode(const Decoder& decoder, ActivitySample& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ActivitySample> {
  std::size_t operator()(const ostrin::ActivitySample& value) const noexcept;
};
