#pragma once
// What one turn of a conversation hands to the next: the request, the
// question it ended with, the files, apps and photos it touched, what it was
// about, and whether it can be put back. Carried in the run's receipt and
// back with the next words, so its JSON form is fixed; older or partial
// contexts still read.

#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Runs/ReplyOffer.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct TurnContext {
  std::string request;
  // The intent label routing gave the request, when it was routed.
  std::optional<std::string> intent;
  // The question the turn ended with.
  std::optional<FollowUp> followUp;
  // Paths the turn carried over, listed, showed or changed, for "them" and "the first one".
  std::vector<std::string> files;
  // Names of the apps the turn's changes acted on.
  std::vector<std::string> apps;
  // What the request was about, for a follow-up asking the same of something else.
  std::optional<std::string> subject;
  // The request with "{}" where the subject was.
  std::optional<std::string> frame;
  // The run that produced this context.
  UUID run;
  // Whether that run's changes can still be put back.
  bool canUndo = false;
  std::optional<ReplyOffer> offer;
  // Identifiers of the photos the turn found or showed.
  std::vector<std::string> photos;
  // The note on files left out of the last file list shown.
  std::optional<std::string> filesLeftOut;

  bool operator==(const TurnContext&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const TurnContext& value);
void decode(const Decoder& decoder, TurnContext& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::TurnContext> {
  std::size_t operator()(const ostrin::TurnContext& value) const noexcept;
};
