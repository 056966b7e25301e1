#pragma once
// One action offered with a reply: open a page or a settings pane, search in
// the person's browser, connect a personal-data source, or send a request.
// Handed to the next turn inside its context, so its JSON form is fixed.

#include "OstrinSpec/Personal/Connection.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

// Picking it does the first of opens, searches and shows that is present;
// with none, it sends request as a new request.
struct ReplyOffer {
  // The button's title.
  std::string title;
  // The request text the offer stands for.
  std::string request;
  // A source that picking the offer connects.
  std::optional<Connection> connects;
  // An address to open, such as a System Settings pane.
  std::optional<std::string> opens;
  // Words to search for in the browser with the person's own search engine.
  std::optional<std::string> searches;
  // The key of an application page to show.
  std::optional<std::string> shows;

  // The key of the Clean Up page.
  static constexpr std::string_view cleanUpPage = "cleanUp";
  // "Open Clean Up", showing that page.
  static const ReplyOffer& openCleanUp();
  // "Connect Calendar", connecting the source.
  static ReplyOffer connectOffer(Connection connection);
  // "Open System Settings" at the source's privacy pane.
  static ReplyOffer openPrivacySettings(Connection connection);

  bool operator==(const ReplyOffer&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ReplyOffer& value);
void decode(const Decoder& decoder, ReplyOffer& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ReplyOffer> {
  std::size_t operator()(const ostrin::ReplyOffer& value) const noexcept;
};
