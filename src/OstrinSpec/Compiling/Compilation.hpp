#pragma once
// What a domain's request compiler makes of one request: a direct reply, a
// question back to the person, or a short list of steps to run, with the
// chips, records, note to itself and offer that go with it.

#include "OstrinSpec/Runs/Chip.hpp"
#include "OstrinSpec/Compiling/CompiledStep.hpp"
#include "OstrinSpec/Personal/Connection.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Runs/Records.hpp"
#include "OstrinSpec/Runs/ReplyOffer.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct Compilation {
  // How a compilation with nothing (more) to run ends the turn.
  enum class Ending {
    // The reply answers the request.
    answered,
    // The request cannot be done.
    unable,
    declined,
    // The reply is a question back to the person; the answer continues the request.
    asking,
  };

  // One line above the steps ("Measure what fills the disk"); empty for
  // replies without steps.
  std::string approach;
  // In running order; empty when the compilation only replies.
  std::vector<CompiledStep> steps;
  // What the reply says.
  std::optional<std::string> said;
  Ending ending = Ending::answered;
  // Changeable after building.
  std::vector<Chip> chips;
  // Typed data handed on to later steps and turns.
  std::vector<Records> records;
  // The compiler's own note, handed back to it after the steps ran; null when
  // it keeps none. Changeable after building.
  JSONValue memo;
  // The question and its options when ending is asking. Changeable after building.
  std::optional<FollowUp> followUp;
  // A button offered with the reply. Changeable after building.
  std::optional<ReplyOffer> offer;
  // The compiler does not take the request after all; nothing else counts.
  // Changeable after building.
  bool notMine = false;

  // A reply that answers the request.
  static Compilation answered(std::string said, std::optional<ReplyOffer> offer = std::nullopt,
                              std::vector<Chip> chips = {});
  // A reply that ends the turn as given, with no offer.
  static Compilation finished(std::string said, Ending ending, std::vector<Chip> chips = {});
  // A question back to the person; says the follow-up's question.
  static Compilation asking(FollowUp followUp, std::vector<Chip> chips = {});
  // An answer that the source is not allowed, saying the given text or else
  // the connection's refused text, and offering to open its privacy settings.
  static Compilation needsConnection(Connection connection, std::optional<std::string> said = std::nullopt,
                                     std::vector<Chip> chips = {});
  // The shared compilation of a compiler that does not take the request:
  // nothing said, ending unable, and notMine set.
  static const Compilation& notMineValue();

  bool operator==(const Compilation&) const = default;
};

template <>
struct RawValues<Compilation::Ending> {
  static constexpr std::array<std::string_view, 4> texts{"answered", "unable", "declined", "asking"};
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::Compilation> {
  std::size_t operator()(const ostrin::Compilation& value) const noexcept;
};
