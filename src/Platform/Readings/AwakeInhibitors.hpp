#pragma once
// Who keeps the machine from sleeping: logind's inhibitor locks, asked over
// the system bus. Without a system bus that answers, the holders could not be
// read, which is not the same as there being none. Reasons and command lines
// are written by other programs and may reach the model, so they are tidied
// before anything shows them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

struct Inhibitor {
  // What it holds off, ":"-separated: "sleep", "idle", "shutdown", …
  std::string what;
  // The program's own name for itself.
  std::string who;
  std::string why;
  // "block" or "delay".
  std::string mode;
  std::uint32_t user = 0;
  std::int32_t pid = 0;

  bool operator==(const Inhibitor&) const = default;
};

// The inhibitors in logind's order; none when the system bus or logind does
// not answer within the time limit.
std::optional<std::vector<Inhibitor>> readInhibitors(std::chrono::milliseconds timeLimit);

// Whether an inhibitor keeps the machine awake ("sleep" or "idle"), and
// whether it keeps the display on too ("idle").
bool keepsAwake(const Inhibitor& inhibitor);
bool keepsDisplayOn(const Inhibitor& inhibitor);

// Text another program wrote, made fit to show: control characters become
// spaces, runs of blanks one space, and the text is cut at `limit` bytes
// (on a character boundary) with "…".
std::string tidiedText(std::string_view text, std::size_t limit);

// A command line (arguments ended by NUL bytes) as one tidied line, with
// the values of arguments that look like secrets (their name holds "token",
// "password", "passwd", "secret" or "key") shown as "[hidden]": in
// "--name=value" form, and as the argument after such a "--name".
std::string tidiedCommandLine(std::string_view commandLine, std::size_t limit);

}  // namespace ostrin::platform
