#include "MadeUpProcesses.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/ProcessIdentity.hpp"
#include "Platform/Files/FileText.hpp"

#include <chrono>
#include <stdexcept>

namespace ostrin::dev {
namespace {

LoadReading madeUpReading(const Decoder& decoder) {
  const auto o = decoder.object();
  LoadReading reading;
  reading.at = std::chrono::system_clock::now();
  reading.processor = o.get<double>("processor");
  reading.performance = o.get<std::optional<double>>("performance");
  reading.memoryUsed = o.get<std::uint64_t>("memoryUsed");
  reading.memoryTotal = o.get<std::uint64_t>("memoryTotal");
  reading.pressure = o.get<VitalsSnapshot::Pressure>("pressure");
  reading.thermal = o.get<std::optional<VitalsSnapshot::Thermal>>("thermal");
  reading.processes = o.get<std::vector<LoadProcess>>("processes");
  return reading;
}

}  // namespace

std::shared_ptr<MadeUpProcesses> MadeUpProcesses::read(const std::string& path) {
  const auto text = platform::fileText(path);
  if (!text) throw std::runtime_error("--processes " + path + " could not be read");
  auto made = std::make_shared<MadeUpProcesses>();
  try {
    const auto document = JSONValue::parse(*text);
    const auto o = Decoder(document).object();
    for (const auto& reading : o.at("readings").array()) made->readings_.push_back(madeUpReading(Decoder(reading)));
    for (const auto pid : o.getOr<std::vector<std::int32_t>>("refuses", {})) made->refuses_.insert(pid);
  } catch (const std::exception& problem) {
    throw std::runtime_error("--processes " + path + " is not a list of load readings: " + problem.what());
  }
  if (made->readings_.empty()) throw std::runtime_error("--processes " + path + " holds no reading");
  return made;
}

std::optional<LoadReading> MadeUpProcesses::readLoad(double seconds, std::stop_token) {
  const std::lock_guard lock(mutex_);
  LoadReading reading = readings_.front();
  if (readings_.size() > 1) readings_.pop_front();
  reading.seconds = seconds;
  for (auto& process : reading.processes) {
    process.isBackground = process.isBackground || inBand_.contains(processIdentity(process.pid, process.started));
  }
  return reading;
}

std::optional<bool> MadeUpProcesses::isInBackground(std::int32_t pid, std::uint64_t started) {
  const std::lock_guard lock(mutex_);
  return inBand_.contains(processIdentity(pid, started));
}

void MadeUpProcesses::setBackground(std::int32_t pid, std::uint64_t started, bool on) {
  const std::lock_guard lock(mutex_);
  if (refuses_.contains(pid)) throw ProcessControlFailure::notAllowed();
  if (on) {
    inBand_.insert(processIdentity(pid, started));
  } else {
    inBand_.erase(processIdentity(pid, started));
  }
}

bool MadeUpProcesses::quitApp(const LoadApp&, std::stop_token) {
  return true;
}

}  // namespace ostrin::dev
