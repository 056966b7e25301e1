#include "Platform/Readings/DiskTraffic.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

constexpr const char* diskstats =
    "   7       0 loop0 100 0 8000 10 0 0 0 0 0 10 10 0 0 0 0\n"
    "   8       0 sda 1000 10 2000 300 500 20 4000 600 0 900 900 0 0 0 0\n"
    "   8       1 sda1 900 10 1900 300 400 20 3900 600 0 900 900 0 0 0 0\n"
    " 259       0 nvme0n1 10 0 100 1 20 0 200 2 0 3 3 0 0 0 0\n"
    " 253       0 dm-0 800 0 1800 200 300 0 3800 500 0 700 700 0 0 0 0\n";

TEST(DiskTraffic, CountsWholePhysicalDisksOnly) {
  const auto both = parseDiskTraffic(diskstats, {"sda", "nvme0n1"});
  ASSERT_TRUE(both);
  EXPECT_EQ(*both, (DiskCounters{(2000 + 100) * 512ull, (4000 + 200) * 512ull}));
  EXPECT_FALSE(parseDiskTraffic(diskstats, {}));
  EXPECT_FALSE(parseDiskTraffic("8 0 sda 1 2\n", {"sda"}));
}

TEST(DiskTraffic, ReadsSavedSamples) {
  TemporaryFolder machine;
  machine.file("proc/diskstats", diskstats);
  // Whole disks have a device; loop and device-mapper volumes do not.
  machine.file("devices/pci/nvme/uevent");
  makeLinkAt(machine / "sys/block/sda/device", machine / "devices/pci/nvme");
  makeLinkAt(machine / "sys/block/nvme0n1/device", machine / "devices/pci/nvme");
  makeFolderAt(machine / "sys/block/loop0");
  makeFolderAt(machine / "sys/block/dm-0");
  const ReadingRoots roots{machine / "proc", machine / "sys"};
  EXPECT_EQ(physicalDisks(roots), (std::set<std::string, std::less<>>{"nvme0n1", "sda"}));
  EXPECT_EQ(readDiskTraffic(roots), (DiskCounters{2100 * 512ull, 4200 * 512ull}));
}

TEST(DiskTraffic, GraphicsBusyOnlyWhereACardSaysSo) {
  EXPECT_EQ(parseGraphicsBusy("37\n"), 0.37);
  EXPECT_EQ(parseGraphicsBusy("0"), 0.0);
  EXPECT_FALSE(parseGraphicsBusy("101"));
  EXPECT_FALSE(parseGraphicsBusy(""));

  TemporaryFolder amd;
  amd.file("sys/class/drm/card0/device/gpu_busy_percent", "12\n");
  amd.file("sys/class/drm/card1/device/gpu_busy_percent", "64\n");
  amd.file("sys/class/drm/card1-DP-1/status", "connected\n");
  EXPECT_EQ(readGraphicsUse({amd / "proc", amd / "sys"}), 0.64);

  TemporaryFolder intel;
  intel.file("sys/class/drm/card0/device/vendor", "0x8086\n");
  EXPECT_FALSE(readGraphicsUse({intel / "proc", intel / "sys"}));
}

TEST(DiskTraffic, CapacityOfARealVolume) {
  TemporaryFolder folder;
  const auto capacity = readDiskCapacity(folder.path());
  ASSERT_TRUE(capacity);
  EXPECT_GT(capacity->totalBytes, 0u);
  EXPECT_LE(capacity->availableBytes, capacity->totalBytes);
  EXPECT_FALSE(readDiskCapacity(folder / "missing"));
}

}  // namespace
}  // namespace ostrin::platform
