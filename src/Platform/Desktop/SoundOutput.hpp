#pragma once
// The volume and mute of the default sound output, through the sound
// server's own command-line client with a fixed argument vector: wpctl for
// PipeWire, pactl for PulseAudio. The parsers read the clients' output as
// text, so tests run on saved output; the calls are a thin shell around them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

enum class SoundClient { wpctl, pactl };

struct SoundReading {
  // 0 to 100.
  double level = 0;
  // None where the reading does not tell.
  std::optional<bool> muted;

  bool operator==(const SoundReading&) const = default;
};

// The argument vectors, program path first.
std::vector<std::string> soundReadArguments(SoundClient client);
// pactl tells the mute apart; wpctl tells it with the volume.
std::vector<std::string> pactlMuteArguments();
// The level is kept within 0 to 100.
std::vector<std::string> volumeArguments(SoundClient client, double level);
std::vector<std::string> muteArguments(SoundClient client, bool muted);

// "Volume: 0.40" or "Volume: 0.40 [MUTED]".
std::optional<SoundReading> readWpctlVolume(std::string_view output);
// The mean of the channels' percentages: "Volume: front-left: 26214 /  40% / …".
std::optional<double> readPactlVolume(std::string_view output);
// "Mute: yes" or "Mute: no".
std::optional<bool> readPactlMute(std::string_view output);

// The client installed here, PipeWire's first; none without either.
std::optional<SoundClient> soundClientHere();
// None when no client answers.
std::optional<SoundReading> readSound(SoundClient client);
// Whether the client took the change.
bool setVolume(SoundClient client, double level);
bool setMuted(SoundClient client, bool muted);

}  // namespace ostrin::platform
