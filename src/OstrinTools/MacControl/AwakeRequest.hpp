#pragma once
// What the person asked for when asking to keep the Mac awake: for how many
// minutes (or until let sleep), whether the displays stay on too, and the
// download whose end ends the hold.

#include <optional>
#include <string>

namespace ostrin {
class Encoder;
class Decoder;
}  // namespace ostrin

namespace ostrin::tools {

struct AwakeRequest {
  // Absent: until the person lets the Mac sleep.
  std::optional<double> minutes;
  bool display = false;
  // The path of a file being downloaded, as it was given.
  std::optional<std::string> download;

  bool operator==(const AwakeRequest&) const = default;
};

// "display" is always written and required on reading; "minutes" and
// "download" are left out when absent.
void encode(Encoder& encoder, const AwakeRequest& value);
void decode(const Decoder& decoder, AwakeRequest& value);

}  // namespace ostrin::tools
