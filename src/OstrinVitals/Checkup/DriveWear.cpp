#include "OstrinVitals/Checkup/DriveWear.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <fcntl.h>
#include <linux/nvme_ioctl.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <vector>

namespace ostrin::vitals::DriveWear {
namespace {

std::uint64_t littleEndian(std::span<const std::uint8_t> page, std::size_t offset, std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(page[offset + i]) << (8 * i);
  return value;
}

// The health log page (02h) of every namespace, 512 bytes.
std::optional<Reading> askController(const std::string& device) {
  const platform::FileDescriptor handle(::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!handle.isOpen()) return std::nullopt;
  std::array<std::uint8_t, 512> page{};
  nvme_admin_cmd command{};
  command.opcode = 0x02;
  command.nsid = 0xFFFFFFFF;
  command.addr = reinterpret_cast<std::uintptr_t>(page.data());
  command.data_len = page.size();
  command.cdw10 = ((page.size() / 4 - 1) << 16) | 0x02;
  if (::ioctl(handle.get(), NVME_IOCTL_ADMIN_CMD, &command) != 0) return std::nullopt;
  return decode(page);
}

}  // namespace

std::optional<Reading> decode(std::span<const std::uint8_t> page) {
  if (page.size() < 176) return std::nullopt;
  Reading reading;
  reading.criticalWarning = page[0];
  const auto kelvin = static_cast<std::int64_t>(littleEndian(page, 1, 2));
  if (kelvin >= 201) reading.temperatureCelsius = kelvin - 273;
  reading.availableSpare = page[3];
  reading.spareThreshold = page[4];
  reading.percentageUsed = page[5];
  // One data unit is a thousand blocks of 512 bytes.
  reading.bytesWritten = static_cast<double>(littleEndian(page, 48, 8)) * 512000;
  reading.powerOnHours = littleEndian(page, 128, 8);
  reading.unsafeShutdowns = littleEndian(page, 144, 8);
  reading.mediaErrors = littleEndian(page, 160, 8);
  return reading;
}

std::optional<Reading> read(const platform::ReadingRoots& roots, const std::string& devices) {
  auto controllers = platform::folderEntries(roots.sys + "/class/nvme").value_or(std::vector<std::string>());
  std::sort(controllers.begin(), controllers.end());
  for (const auto& controller : controllers) {
    // Only controller names go into the device path: nothing else a folder
    // listing gives can lead it elsewhere.
    if (!controller.starts_with("nvme") || controller.find('/') != std::string::npos) continue;
    if (auto reading = askController(devices + "/" + controller)) return reading;
  }
  return std::nullopt;
}

}  // namespace ostrin::vitals::DriveWear
