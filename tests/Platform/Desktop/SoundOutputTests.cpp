#include "Platform/Desktop/SoundOutput.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(SoundOutput, ReadsWhatTheClientsPrint) {
  EXPECT_EQ(readWpctlVolume("Volume: 0.40\n"), (SoundReading{40, false}));
  EXPECT_EQ(readWpctlVolume("Volume: 0.25 [MUTED]\n"), (SoundReading{25, true}));
  EXPECT_EQ(readWpctlVolume("Volume: 1.50\n"), (SoundReading{100, false}));
  EXPECT_EQ(readWpctlVolume("Translate ID error: '@DEFAULT_AUDIO_SINK@' is not a valid ID\n"), std::nullopt);
  EXPECT_EQ(readPactlVolume("Volume: front-left: 26214 /  40% / -23.88 dB,   front-right: 32768 /  50% / -18.06 dB\n"
                            "        balance 0.10\n"),
            45.0);
  EXPECT_EQ(readPactlVolume("Connection failure: Connection refused\n"), std::nullopt);
  EXPECT_EQ(readPactlMute("Mute: yes\n"), true);
  EXPECT_EQ(readPactlMute("Mute: no\n"), false);
  EXPECT_EQ(readPactlMute("Mute: maybe\n"), std::nullopt);
}

TEST(SoundOutput, ArgumentVectorsAreFixedAndKeepTheLevelInRange) {
  EXPECT_EQ(soundReadArguments(SoundClient::wpctl),
            (std::vector<std::string>{"/usr/bin/wpctl", "get-volume", "@DEFAULT_AUDIO_SINK@"}));
  EXPECT_EQ(volumeArguments(SoundClient::wpctl, 33.3),
            (std::vector<std::string>{"/usr/bin/wpctl", "set-volume", "@DEFAULT_AUDIO_SINK@", "0.333"}));
  EXPECT_EQ(volumeArguments(SoundClient::wpctl, 150),
            (std::vector<std::string>{"/usr/bin/wpctl", "set-volume", "@DEFAULT_AUDIO_SINK@", "1"}));
  EXPECT_EQ(volumeArguments(SoundClient::pactl, -5),
            (std::vector<std::string>{"/usr/bin/pactl", "set-sink-volume", "@DEFAULT_SINK@", "0%"}));
  EXPECT_EQ(muteArguments(SoundClient::pactl, true),
            (std::vector<std::string>{"/usr/bin/pactl", "set-sink-mute", "@DEFAULT_SINK@", "1"}));
  EXPECT_EQ(muteArguments(SoundClient::wpctl, false),
            (std::vector<std::string>{"/usr/bin/wpctl", "set-mute", "@DEFAULT_AUDIO_SINK@", "0"}));
}

}  // namespace
}  // namespace ostrin::platform
