#include "OstrinSpec/Runs/Run.hpp"

#include <chrono>
#include <set>
#include <utility>

namespace ostrin {

Run Run::unreadableAttachment(std::string request) {
  const UUID id = UUID::random();
  auto [events, continuation] = AsyncStream<EngineEvent>::make();
  continuation.yield(
      EngineEvent{id, 0, std::chrono::system_clock::now(), Lane::intake, {EngineEvent::Kind::RunStarted{request}}});
  Receipt receipt(Outcome::unable,
                  "This copy of Ostrin cannot read text handed to it from another app, so nothing was done.", {}, false,
                  std::set<UUID>{}, 0, 0, ModelUsage{}, 0, 0, {}, std::nullopt);
  continuation.yield(EngineEvent{
      id, 1, std::chrono::system_clock::now(), Lane::composer, {EngineEvent::Kind::RunFinished{std::move(receipt)}}});
  continuation.finish();
  return Run{id, std::move(request), std::move(events)};
}

}  // namespace ostrin
