#pragma once
// The card of a finished load balancing: the load before and after, the
// groups of processes given background priority, the apps quit and those left
// open, whether it was put back, and the health score before and after.

#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct LoadBalanced {
  struct Figures {
    // Busy share of the performance cores; absent where no core is known to be one.
    std::optional<double> performance;
    // Busy share of the whole processor.
    double processor = 0;
    std::uint64_t memoryUsed = 0;
    std::uint64_t memoryTotal = 0;
    VitalsSnapshot::Pressure pressure = VitalsSnapshot::Pressure::normal;
    bool operator==(const Figures&) const = default;
  };

  // A group of processes given background priority; identified by name.
  struct Moved {
    std::string name;
    // How many of its processes were moved.
    std::int64_t processes = 0;
    double cpuPercent = 0;
    // The app bundle the group belongs to.
    std::optional<std::string> app;
    // The group's program.
    std::string path;
    bool operator==(const Moved&) const = default;
  };

  // An app asked to quit; identified by its bundle.
  struct Closed {
    std::string name;
    std::string bundle;
    std::uint64_t memoryBytes = 0;
    // Minutes since the person last used it, where known.
    std::optional<double> unusedMinutes;
    bool operator==(const Closed&) const = default;
  };

  // The health score, 0...100.
  struct Scores {
    std::int64_t before = 0;
    std::int64_t after = 0;
    bool operator==(const Scores&) const = default;
  };

  Figures before;
  Figures after;
  std::vector<Moved> moved;
  std::vector<Closed> quit;
  // Apps asked to quit that are still open.
  std::vector<Closed> stillOpen;
  // The changes have been undone.
  bool putBack = false;
  std::optional<Scores> score;

  bool operator==(const LoadBalanced&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const LoadBalanced::Figures& value);
void decode(const Decoder& decoder, LoadBalanced::Figures& value);
void encode(Encoder& encoder, const LoadBalanced::Moved& value);
void decode(const Decoder& decoder, LoadBalanced::Moved& value);
void encode(Encoder& encoder, const LoadBalanced::Closed& value);
void decode(const Decoder& decoder, LoadBalanced::Closed& value);
void encode(Encoder& encoder, const LoadBalanced::Scores& value);
void decode(const Decoder& decoder, LoadBalanced::Scores& value);
void encode(Encoder& encoder, const LoadBalanced& value);
void decode(const Decoder& decoder, LoadBalanced& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::LoadBalanced::Figures> {
  std::size_t operator()(const ostrin::LoadBalanced::Figures& value) const noexcept;
};
template <>
struct std::hash<ostrin::LoadBalanced::Moved> {
  std::size_t operator()(const ostrin::LoadBalanced::Moved& value) const noexcept;
};
template <>
struct std::hash<ostrin::LoadBalanced::Closed> {
  std::size_t operator()(const ostrin::LoadBalanced::Closed& value) const noexcept;
};
template <>
struct std::hash<ostrin::LoadBalanced::Scores> {
  std::size_t operator()(const ostrin::LoadBalanced::Scores& value) const noexcept;
};
template <>
struct std::hash<ostrin::LoadBalanced> {
  std::size_t operator()(const ostrin::LoadBalanced& value) const noexcept;
};
