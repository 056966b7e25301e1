#pragma once
// What a quit-idle-apps step closed, what stayed open and the load just
// before it, handed to the later balance step of the same run as a record of
// kind "balance-quit", so the balance card compares the memory before
// quitting with the memory after both steps.

#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Health/HealthScore.hpp"
#include "OstrinSpec/Health/LoadBalanced.hpp"
#include "OstrinSpec/Runs/EarlierResult.hpp"

#include <optional>
#include <vector>

namespace ostrin {
class Encoder;
class Decoder;
}  // namespace ostrin

namespace ostrin::tools {

struct QuitOutcome {
  static constexpr const char* recordKind = "balance-quit";

  LoadBalanced::Figures before;
  std::vector<LoadBalanced::Closed> quit;
  // Still open after the wait, usually asking about unsaved work.
  std::vector<LoadBalanced::Closed> stillOpen;
  // The score inputs of the reading before quitting.
  std::optional<HealthScore::Reading> health;

  JSONValue jsonValue() const;
  // The outcome of the last quit step among the earlier results; none when
  // there is none or its first item does not decode.
  static std::optional<QuitOutcome> earlier(const std::vector<EarlierResult>& results);

  bool operator==(const QuitOutcome&) const = default;
};

void encode(Encoder& encoder, const QuitOutcome& value);
void decode(const Decoder& decoder, QuitOutcome& value);

}  // namespace ostrin::tools
