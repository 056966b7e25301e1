#pragma once
// One running app of a short load measurement, as load balancing weighs it
// when it decides which apps to quit. Told apart, like a process, by its
// process id together with that process's start time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct LoadApp {
  std::string name;
  std::int32_t pid = 0;
  // The start time of that process, as a LoadProcess gives it.
  std::uint64_t started = 0;
  // The path of the app bundle.
  std::string bundle;
  std::optional<std::string> bundleIdentifier;
  bool isFront = false;
  // Minutes since the person last used the app, where known.
  std::optional<double> unusedMinutes;
  std::uint64_t memoryBytes = 0;
  // Processor use in percent over the measurement.
  double cpuPercent = 0;
  // The app is holding the Mac awake.
  bool keepsAwake = false;

  // "412:1000" for pid 412 started at 1000.
  std::string identity() const;

  bool operator==(const LoadApp&) const = default;
};

class Encoder;
class Decoder;
// "started" is written as a LoadProcess writes it.
void encode(Encoder& encoder, const LoadApp& value);
void decode(const Decoder& decoder, LoadApp& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::LoadApp> {
  std::size_t operator()(const ostrin::LoadApp& value) const noexcept;
};
