#include "../../Platform/TemporaryFolder.hpp"
#include "OstrinVitals/Checkup/WiFiReading.hpp"

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

const std::string wirelessText =
    "Inter-| sta-|   Quality        |   Discarded packets               | Missed | WE\n"
    " face | tus | link level noise |  nwid  crypt   frag  retry   misc | beacon | 22\n"
    "wlp2s0: 0000   54.  -56.  -256        0      0      0      0      0        0\n"
    "  wlan1: 0000   40   -70   -92        0      0      0      0      0        0\n";

TEST(WiFiReading, SignalAndNoiseComeFromTheDriversTable) {
  using Levels = std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>;
  // -256 is the driver's "no noise reading".
  EXPECT_EQ(WiFiReading::levels(wirelessText, "wlp2s0"), (Levels{-56, std::nullopt}));
  EXPECT_EQ(WiFiReading::levels(wirelessText, "wlan1"), (Levels{-70, -92}));
  EXPECT_EQ(WiFiReading::levels(wirelessText, "wlan"), (Levels{std::nullopt, std::nullopt}));
}

TEST(WiFiReading, TheLinkIsTheFirstWirelessInterface) {
  platform::TemporaryFolder folder;
  const platform::ReadingRoots roots{folder / "proc", folder / "sys"};
  folder.file("sys/class/net/eth0/flags", "0x1003\n");
  EXPECT_EQ(WiFiReading::read(roots), std::nullopt);

  folder.folder("sys/class/net/wlp2s0/wireless");
  folder.file("sys/class/net/wlp2s0/flags", "0x1003\n");
  folder.file("proc/net/wireless", wirelessText);
  EXPECT_EQ(WiFiReading::read(roots), (WiFiReading::Link{"wlp2s0", true, -56, std::nullopt, std::nullopt}));

  // The radio's switch blocks it: off, and nothing of the signal is read.
  folder.file("sys/class/net/wlp2s0/phy80211/rfkill1/soft", "1\n");
  folder.file("sys/class/net/wlp2s0/phy80211/rfkill1/hard", "0\n");
  EXPECT_EQ(WiFiReading::read(roots), (WiFiReading::Link{"wlp2s0", false, std::nullopt, std::nullopt, std::nullopt}));

  // On but joined to nothing: no line in the driver's table.
  folder.file("sys/class/net/wlp2s0/phy80211/rfkill1/soft", "0\n");
  folder.file("proc/net/wireless", "");
  EXPECT_EQ(WiFiReading::read(roots), (WiFiReading::Link{"wlp2s0", true, std::nullopt, std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace ostrin::vitals
