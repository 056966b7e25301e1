#pragma once
// A question the agent asked the person, handed to the next turn so that the
// answer can be joined to the earlier request or picked among the options
// offered. Stored inside the turn's context, so its JSON form is fixed.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct FollowUp {
  // One way to complete the request with a free answer.
  struct Join {
    // What is missing: "details", "name", "when"; "address" reads the answer as a mail address.
    std::string slot;
    // What goes between the request and the answer: ": ", " called ", " ".
    std::string glue;
    // Words an answer that fills this slot may begin with.
    std::vector<std::string> cues;
    // Text of the request that the answer replaces instead of being appended.
    std::optional<std::string> replacing;

    bool operator==(const Join&) const = default;
  };

  // One answer offered to pick from.
  struct Option {
    // As shown.
    std::string label;
    // Lowercase words by which a reply picks it.
    std::vector<std::string> words;
    // The word of the request that picking it replaces, and what replaces it.
    std::string replacing;
    std::string with;

    // Options for the first four candidate labels, in order. A label
    // "Anna Berg, work, Oslo" is shown as "Anna Berg (work, Oslo)" and
    // replaces the word with "Anna Berg".
    static std::vector<Option> choices(const std::vector<std::string>& labels, const std::string& replacing);

    bool operator==(const Option&) const = default;
  };

  // The question as shown.
  std::string question;
  // The earlier request that the answer completes.
  std::string request;
  std::vector<Join> joins;
  std::vector<Option> options;

  bool operator==(const FollowUp&) const = default;
};

// "x", "x or y", "x, y or z": no full stop, no comma before "or".
std::string orList(const std::vector<std::string>& words);

class Encoder;
class Decoder;
void encode(Encoder& encoder, const FollowUp::Join& value);
void decode(const Decoder& decoder, FollowUp::Join& value);
void encode(Encoder& encoder, const FollowUp::Option& value);
void decode(const Decoder& decoder, FollowUp::Option& value);
void encode(Encoder& encoder, const FollowUp& value);
void decode(const Decoder& decoder, FollowUp& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::FollowUp::Join> {
  std::size_t operator()(const ostrin::FollowUp::Join& value) const noexcept;
};
template <>
struct std::hash<ostrin::FollowUp::Option> {
  std::size_t operator()(const ostrin::FollowUp::Option& value) const noexcept;
};
template <>
struct std::hash<ostrin::FollowUp> {
  std::size_t operator()(const ostrin::FollowUp& value) const noexcept;
};
