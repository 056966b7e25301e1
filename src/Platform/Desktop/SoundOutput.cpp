#include "Platform/Desktop/SoundOutput.hpp"

#include "Platform/System/ChildProcess.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace ostrin::platform {
namespace {

constexpr const char* wpctlPath = "/usr/bin/wpctl";
constexpr const char* pactlPath = "/usr/bin/pactl";

// At most four decimals, without trailing zeros: 0.333, 1, 42.5.
std::string shortestNumber(double value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  std::string text(buffer, written.ptr);
  while (text.ends_with('0')) text.pop_back();
  if (text.ends_with('.')) text.pop_back();
  return text;
}

std::optional<double> numberAt(std::string_view text) {
  double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc()) return std::nullopt;
  return value;
}

// The sound server is found through the session's runtime folder and bus;
// nothing else of this process's environment is handed on.
ChildOptions soundOptions() {
  ChildOptions options;
  options.timeLimit = std::chrono::milliseconds(5000);
  options.outputLimit = 64 * 1024;
  for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_SERVER", "PIPEWIRE_REMOTE", "DBUS_SESSION_BUS_ADDRESS"}) {
    if (const char* value = std::getenv(name)) options.environment.push_back(std::string(name) + "=" + value);
  }
  return options;
}

std::optional<std::string> soundOutput(const std::vector<std::string>& arguments) {
  const ChildRun run = runChild(arguments.front(), arguments, soundOptions());
  if (run.startError != 0 || run.exitCode != 0) return std::nullopt;
  return run.output;
}

}  // namespace

std::vector<std::string> soundReadArguments(SoundClient client) {
  switch (client) {
    case SoundClient::wpctl:
      return {wpctlPath, "get-volume", "@DEFAULT_AUDIO_SINK@"};
    case SoundClient::pactl:
      return {pactlPath, "get-sink-volume", "@DEFAULT_SINK@"};
  }
  return {};
}

std::vector<std::string> pactlMuteArguments() { return {pactlPath, "get-sink-mute", "@DEFAULT_SINK@"}; }

std::vector<std::string> volumeArguments(SoundClient client, double level) {
  const double kept = std::clamp(level, 0.0, 100.0);
  switch (client) {
    case SoundClient::wpctl:
      return {wpctlPath, "set-volume", "@DEFAULT_AUDIO_SINK@", shortestNumber(kept / 100)};
    case SoundClient::pactl:
      return {pactlPath, "set-sink-volume", "@DEFAULT_SINK@", shortestNumber(kept) + "%"};
  }
  return {};
}

std::vector<std::string> muteArguments(SoundClient client, bool muted) {
  switch (client) {
    case SoundClient::wpctl:
      return {wpctlPath, "set-mute", "@DEFAULT_AUDIO_SINK@", muted ? "1" : "0"};
    case SoundClient::pactl:
      return {pactlPath, "set-sink-mute", "@DEFAULT_SINK@", muted ? "1" : "0"};
  }
  return {};
}

std::optional<SoundReading> readWpctlVolume(std::string_view output) {
  constexpr std::string_view label = "Volume: ";
  const auto at = output.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = output.substr(at + label.size());
  const auto end = rest.find_first_of(" \n");
  const auto fraction = numberAt(rest.substr(0, end));
  if (!fraction || *fraction < 0) return std::nullopt;
  SoundReading reading;
  reading.level = std::min(*fraction * 100, 100.0);
  const auto line = rest.substr(0, rest.find('\n'));
  reading.muted = line.find("[MUTED]") != std::string_view::npos;
  return reading;
}

std::optional<double> readPactlVolume(std::string_view output) {
  const auto line = output.substr(0, output.find('\n'));
  if (!line.starts_with("Volume:")) return std::nullopt;
  double total = 0;
  int channels = 0;
  std::size_t from = 0;
  while ((from = line.find('%', from)) != std::string_view::npos) {
    std::size_t start = from;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(line[start - 1])) || line[start - 1] == '.')) --start;
    if (const auto percent = numberAt(line.substr(start, from - start)); percent && start < from) {
      total += *percent;
      ++channels;
    }
    ++from;
  }
  if (channels == 0) return std::nullopt;
  return std::min(total / channels, 100.0);
}

std::optional<bool> readPactlMute(std::string_view output) {
  const auto line = output.substr(0, output.find('\n'));
  if (line == "Mute: yes") return true;
  if (line == "Mute: no") return false;
  return std::nullopt;
}

std::optional<SoundClient> soundClientHere() {
  if (::access(wpctlPath, X_OK) == 0) return SoundClient::wpctl;
  if (::access(pactlPath, X_OK) == 0) return SoundClient::pactl;
  return std::nullopt;
}

std::optional<SoundReading> readSound(SoundClient client) {
  const auto output = soundOutput(soundReadArguments(client));
  if (!output) return std::nullopt;
  switch (client) {
    case SoundClient::wpctl:
      return readWpctlVolume(*output);
    case SoundClient::pactl: {
      const auto level = readPactlVolume(*output);
      if (!level) return std::nullopt;
      const auto mute = soundOutput(pactlMuteArguments());
      return SoundReading{*level, mute ? readPactlMute(*mute) : std::nullopt};
    }
  }
  return std::nullopt;
}

bool setVolume(SoundClient client, double level) { return soundOutput(volumeArguments(client, level)).has_value(); }

bool setMuted(SoundClient client, bool muted) { return soundOutput(muteArguments(client, muted)).has_value(); }

}  // namespace ostrin::platform
