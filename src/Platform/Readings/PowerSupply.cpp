#include "Platform/Readings/PowerSupply.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace ostrin::platform {

PowerSupplyReading parsePowerSupply(std::string_view uevent) {
  std::map<std::string, std::string, std::less<>> values;
  for (auto& [key, value] : keyValueLines(uevent)) {
    if (key.starts_with("POWER_SUPPLY_")) values[key.substr(13)] = value;
  }
  const auto text = [&](std::string_view key) -> std::optional<std::string> {
    const auto found = values.find(key);
    if (found == values.end() || found->second.empty()) return std::nullopt;
    return found->second;
  };
  const auto number = [&](std::string_view key) -> std::optional<std::int64_t> {
    const auto value = text(key);
    return value ? signedNumber(*value) : std::nullopt;
  };
  PowerSupplyReading supply;
  const auto type = text("TYPE").value_or("");
  if (type == "Battery") {
    supply.kind = PowerSupplyReading::Kind::battery;
  } else if (type == "Mains" || type.starts_with("USB")) {
    supply.kind = PowerSupplyReading::Kind::mains;
  }
  supply.isSystem = text("SCOPE").value_or("System") != "Device";
  if (const auto online = number("ONLINE")) supply.online = *online != 0;
  if (supply.kind != PowerSupplyReading::Kind::battery) return supply;

  BatteryReading battery;
  const auto full = number("ENERGY_FULL") ? number("ENERGY_FULL") : number("CHARGE_FULL");
  const auto design = number("ENERGY_FULL_DESIGN") ? number("ENERGY_FULL_DESIGN") : number("CHARGE_FULL_DESIGN");
  const auto now = number("ENERGY_NOW") ? number("ENERGY_NOW") : number("CHARGE_NOW");
  if (const auto capacity = number("CAPACITY"); capacity && *capacity >= 0) {
    battery.charge = std::min<double>(static_cast<double>(*capacity) / 100, 1);
  } else if (now && full && *full > 0 && *now >= 0) {
    battery.charge = std::min(static_cast<double>(*now) / static_cast<double>(*full), 1.0);
  }
  const auto status = text("STATUS");
  if (status == "Charging") {
    battery.isCharging = true;
  } else if (status == "Discharging" || status == "Not charging" || status == "Full") {
    battery.isCharging = false;
  }
  if (const auto cycles = number("CYCLE_COUNT"); cycles && *cycles >= 0) battery.cycleCount = *cycles;
  if (design && *design > 0) battery.designCapacity = *design / 1000;
  if (full && *full > 0) battery.fullChargeCapacity = *full / 1000;
  battery.healthWords = text("HEALTH");
  // The kernel gives power (µW) or current (µA) and voltage (µV), without a
  // sign on most batteries: the status says which way it flows.
  std::optional<double> watts;
  if (const auto power = number("POWER_NOW")) {
    watts = std::fabs(static_cast<double>(*power)) / 1e6;
  } else if (const auto current = number("CURRENT_NOW"), voltage = number("VOLTAGE_NOW"); current && voltage) {
    watts = std::fabs(static_cast<double>(*current) / 1e6 * static_cast<double>(*voltage) / 1e6);
  }
  if (watts && status == "Discharging") watts = -*watts;
  if (watts && (status == "Charging" || status == "Discharging")) battery.watts = watts;
  if (const auto seconds = number("TIME_TO_EMPTY_NOW"); seconds && *seconds > 0) battery.minutesToEmpty = *seconds / 60;
  if (const auto seconds = number("TIME_TO_FULL_NOW"); seconds && *seconds > 0) battery.minutesToFull = *seconds / 60;
  supply.battery = battery;
  return supply;
}

PowerReading powerOf(const std::vector<PowerSupplyReading>& supplies) {
  PowerReading power;
  bool mainsOnline = false;
  for (const auto& supply : supplies) {
    if (!supply.isSystem) continue;
    switch (supply.kind) {
      case PowerSupplyReading::Kind::battery:
        if (!power.battery) power.battery = supply.battery;
        break;
      case PowerSupplyReading::Kind::mains:
        mainsOnline = mainsOnline || supply.online.value_or(false);
        break;
      case PowerSupplyReading::Kind::other:
        break;
    }
  }
  power.onAC = !power.battery || mainsOnline || power.battery->isCharging.value_or(false);
  return power;
}

PowerReading readPower(const ReadingRoots& roots) {
  const std::string folder = roots.sys + "/class/power_supply";
  std::vector<std::string> names = folderEntries(folder).value_or(std::vector<std::string>());
  std::sort(names.begin(), names.end());
  std::vector<PowerSupplyReading> supplies;
  for (const auto& name : names) {
    if (const auto text = fileText(folder + "/" + name + "/uevent")) supplies.push_back(parsePowerSupply(*text));
  }
  return powerOf(supplies);
}

std::optional<ThermalReading> thermalOf(const ThermalZone& zone) {
  std::optional<std::int64_t> critical;
  std::optional<std::int64_t> hot;
  std::optional<std::int64_t> passive;
  for (const auto& [type, temperature] : zone.trips) {
    // A trip point at or below 0 °C is a placeholder some firmware leaves.
    if (temperature <= 0) continue;
    if (type == "critical") critical = std::min(critical.value_or(temperature), temperature);
    if (type == "hot") hot = std::min(hot.value_or(temperature), temperature);
    if (type == "passive") passive = std::min(passive.value_or(temperature), temperature);
  }
  if (!critical && !hot && !passive) return std::nullopt;
  if (critical && zone.temperature >= *critical) return ThermalReading::critical;
  if (hot && zone.temperature >= *hot) return ThermalReading::serious;
  if (passive && zone.temperature >= *passive) return ThermalReading::fair;
  return ThermalReading::nominal;
}

namespace {

int rank(ThermalReading reading) {
  switch (reading) {
    case ThermalReading::nominal:
      return 0;
    case ThermalReading::fair:
      return 1;
    case ThermalReading::serious:
      return 2;
    case ThermalReading::critical:
      return 3;
  }
  return 0;
}

}  // namespace

std::optional<ThermalReading> readThermal(const ReadingRoots& roots) {
  const std::string folder = roots.sys + "/class/thermal";
  std::optional<ThermalReading> worst;
  for (const auto& name : folderEntries(folder).value_or(std::vector<std::string>())) {
    if (!name.starts_with("thermal_zone")) continue;
    const std::string zoneFolder = folder + "/" + name;
    const auto temperatureText = fileText(zoneFolder + "/temp");
    const auto temperature = temperatureText ? signedNumber(*temperatureText) : std::nullopt;
    if (!temperature) continue;
    ThermalZone zone{*temperature, {}};
    for (int trip = 0; trip < 32; ++trip) {
      const std::string stem = zoneFolder + "/trip_point_" + std::to_string(trip);
      const auto type = fileText(stem + "_type");
      const auto tripText = fileText(stem + "_temp");
      if (!type || !tripText) break;
      if (const auto value = signedNumber(*tripText)) zone.trips.emplace_back(std::string(trimText(*type)), *value);
    }
    if (const auto reading = thermalOf(zone); reading && (!worst || rank(*reading) > rank(*worst))) worst = reading;
  }
  return worst;
}

}  // namespace ostrin::platform
