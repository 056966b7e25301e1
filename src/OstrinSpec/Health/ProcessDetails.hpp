#pragma once
// What the person sees on opening one process (who made it, its parent, the
// sockets it holds, what it is, why it may be busy, why it must not be
// quit), and what came of asking a process or an agent session to quit.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {

struct ProcessDetails {
  // Who signed its code.
  std::optional<std::string> signer;
  bool isSigned = false;
  bool isApple = false;
  std::optional<std::string> parentName;
  // Its internet sockets, one text each ("TCP 127.0.0.1:8080 (listening)");
  // absent when not read.
  std::optional<std::vector<std::string>> ports;
  // What the process is.
  std::optional<std::string> about;
  // Why it may be busy.
  std::optional<std::string> busyBecause;
  // Why it must not or cannot be quit; absent when it may be.
  std::optional<std::string> protectedBecause;

  bool operator==(const ProcessDetails&) const = default;
};

struct QuitOutcome {
  // The process, or every process of the session, has ended.
  struct Quit {
    bool operator==(const Quit&) const = default;
  };
  // It was asked to end and still runs.
  struct StillRunning {
    bool operator==(const StillRunning&) const = default;
  };
  // It did not end: quitting it is not allowed or the system refused.
  struct Refused {
    // The whole sentence shown to the person.
    std::string sentence;
    bool operator==(const Refused&) const = default;
  };

  std::variant<Quit, StillRunning, Refused> outcome;

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&outcome);
  }

  bool operator==(const QuitOutcome&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ProcessDetails& value);
void decode(const Decoder& decoder, ProcessDetails& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ProcessDetails> {
  std::size_t operator()(const ostrin::ProcessDetails& value) const noexcept;
};
template <>
struct std::hash<ostrin::QuitOutcome> {
  std::size_t operator()(const ostrin::QuitOutcome& value) const noexcept;
};
