#pragma once
// One running process at the moment of an activity sample, as the activity
// page shows it: who owns it, what it is called, the app it belongs to, its
// kind, and its processor, memory, energy, disk and network figures. A figure
// that was not measured is absent, which differs from zero.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

// An app the person opened, a program that works in the background for an
// app or the person, or part of the system.
enum class ProcessKind { app, background, system };

template <>
struct RawValues<ProcessKind> {
  static constexpr std::array<std::string_view, 3> texts{"app", "background", "system"};
};

// "App", "Background", "macOS".
std::string_view title(ProcessKind kind);

struct ProcessRow {
  std::int32_t pid = 0;
  std::optional<std::int32_t> parent;
  std::string name;
  // The app it belongs to: the app itself or the app it works for.
  std::optional<std::string> app;
  // Its program.
  std::optional<std::string> path;
  std::optional<std::string> bundleID;
  // The account it runs as.
  std::string user;
  // It runs as the person using the computer.
  bool isOwn = false;
  ProcessKind kind = ProcessKind::background;
  // The AI agent program whose session holds it; set after the agents are read.
  std::optional<std::string> agent;
  // Over the last interval, in percent of one core: several hundred for a
  // program busy on several cores.
  double cpuPercent = 0;
  // Since it started.
  std::optional<double> cpuSeconds;
  std::optional<std::int64_t> threads;
  // Wake-ups from rest a second.
  std::optional<double> idleWakeups;
  // The memory the system counts as the process's.
  std::optional<std::uint64_t> memory;
  // The part held in physical memory now.
  std::optional<std::uint64_t> realMemory;
  std::optional<double> watts;
  std::optional<double> energyImpact;
  // It holds the computer or its display awake.
  bool preventsSleep = false;
  std::optional<double> diskReadPerSecond;
  std::optional<double> diskWrittenPerSecond;
  std::optional<std::uint64_t> diskReadTotal;
  std::optional<std::uint64_t> diskWrittenTotal;
  std::optional<double> networkInPerSecond;
  std::optional<double> networkOutPerSecond;
  std::optional<std::uint64_t> networkInTotal;
  std::optional<std::uint64_t> networkOutTotal;
  std::optional<Date> started;

  // The app's name when it has one, else its own.
  const std::string& displayName() const { return app ? *app : name; }
  // "AI agent" for a process of an agent session, else its kind's title.
  std::string_view kindTitle() const;

  bool operator==(const ProcessRow&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ProcessRow& value);
void decode(const Decoder& decoder, ProcessRow& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ProcessRow> {
  std::size_t operator()(const ostrin::ProcessRow& value) const noexcept;
};
