#pragma once
// A question about the world read into what to look up and what kind of answer
// is wanted: the web look-up builds its search from the topic and the frame's
// words, and the run keeps the subject and frame for the next turn.

#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ostrin {

struct WorldQuestion {
  enum class Asks {
    // Who or what the subject is.
    identity,
    // How old the subject is.
    age,
    // One fact about the subject: a date, a place, a measure, a winner, an attribute.
    detail,
  };

  // What to look up: as a rule the subject without a leading article.
  std::string topic;
  // The subject as the person wrote it.
  std::string subject;
  // The question as written with the subject replaced by "{}".
  std::string frame;
  Asks asks = Asks::identity;
  // How many sentences the answer should have.
  std::int64_t sentences = 2;
  // Only "where is X" questions ask for a place.
  bool isPlace = false;

  bool operator==(const WorldQuestion&) const = default;
};

template <>
struct RawValues<WorldQuestion::Asks> {
  static constexpr std::array<std::string_view, 3> texts{"identity", "age", "detail"};
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::WorldQuestion> {
  std::size_t operator()(const ostrin::WorldQuestion& question) const noexcept;
};
