#include "../../Platform/TemporaryFolder.hpp"
#include "OstrinVitals/Checkup/DriveWear.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ostrin::vitals {
namespace {

std::vector<std::uint8_t> healthPage(std::uint16_t kelvin, std::uint64_t unitsWritten) {
  std::vector<std::uint8_t> page(512, 0);
  page[0] = 4;
  page[1] = static_cast<std::uint8_t>(kelvin & 0xFF);
  page[2] = static_cast<std::uint8_t>(kelvin >> 8);
  page[3] = 97;
  page[4] = 10;
  page[5] = 112;
  for (int i = 0; i < 8; ++i) page[48 + i] = static_cast<std::uint8_t>(unitsWritten >> (8 * i));
  page[128] = 0x10;
  page[129] = 0x27;
  page[144] = 7;
  page[160] = 1;
  return page;
}

TEST(DriveWear, TheHealthPageIsReadLittleEndian) {
  const auto reading = DriveWear::decode(healthPage(300, 100));
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->criticalWarning, 4);
  EXPECT_EQ(reading->temperatureCelsius, 27);
  EXPECT_EQ(reading->availableSpare, 97);
  EXPECT_EQ(reading->spareThreshold, 10);
  // The share of the rated life may pass 100%.
  EXPECT_EQ(reading->percentageUsed, 112);
  EXPECT_DOUBLE_EQ(reading->bytesWritten, 51'200'000);
  EXPECT_EQ(reading->powerOnHours, 10'000U);
  EXPECT_EQ(reading->unsafeShutdowns, 7U);
  EXPECT_EQ(reading->mediaErrors, 1U);
  // No temperature below 201 kelvin; no reading of a short page.
  EXPECT_EQ(DriveWear::decode(healthPage(0, 0))->temperatureCelsius, std::nullopt);
  EXPECT_EQ(DriveWear::decode(std::vector<std::uint8_t>(175, 0)), std::nullopt);
  EXPECT_TRUE(DriveWear::decode(std::vector<std::uint8_t>(176, 0)));
}

TEST(DriveWear, AControllerThatDoesNotAnswerGivesNoReading) {
  platform::TemporaryFolder folder;
  const platform::ReadingRoots roots{folder / "proc", folder / "sys"};
  EXPECT_EQ(DriveWear::read(roots, folder / "dev"), std::nullopt);
  // A controller listed whose device is no NVMe device: the ask fails.
  folder.folder("sys/class/nvme/nvme0");
  folder.file("dev/nvme0", "not a device");
  EXPECT_EQ(DriveWear::read(roots, folder / "dev"), std::nullopt);
}

}  // namespace
}  // namespace ostrin::vitals
