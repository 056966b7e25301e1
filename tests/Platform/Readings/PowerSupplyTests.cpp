#include "Platform/Readings/PowerSupply.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

constexpr const char* laptopBattery =
    "POWER_SUPPLY_NAME=BAT0\n"
    "POWER_SUPPLY_TYPE=Battery\n"
    "POWER_SUPPLY_STATUS=Discharging\n"
    "POWER_SUPPLY_PRESENT=1\n"
    "POWER_SUPPLY_CYCLE_COUNT=312\n"
    "POWER_SUPPLY_POWER_NOW=7500000\n"
    "POWER_SUPPLY_ENERGY_FULL_DESIGN=57000000\n"
    "POWER_SUPPLY_ENERGY_FULL=51300000\n"
    "POWER_SUPPLY_ENERGY_NOW=25650000\n"
    "POWER_SUPPLY_CAPACITY=50\n"
    "POWER_SUPPLY_HEALTH=Good\n";

constexpr const char* adapterOffline = "POWER_SUPPLY_NAME=AC\nPOWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=0\n";

TEST(PowerSupply, ParsesABattery) {
  const auto supply = parsePowerSupply(laptopBattery);
  ASSERT_EQ(supply.kind, PowerSupplyReading::Kind::battery);
  ASSERT_TRUE(supply.battery);
  const auto& battery = *supply.battery;
  EXPECT_EQ(battery.charge, 0.5);
  EXPECT_EQ(battery.isCharging, false);
  EXPECT_EQ(battery.cycleCount, 312);
  EXPECT_EQ(battery.designCapacity, 57000);
  EXPECT_EQ(battery.fullChargeCapacity, 51300);
  EXPECT_EQ(battery.watts, -7.5);
  EXPECT_EQ(battery.healthWords, "Good");
  // Figures the kernel does not give stay absent.
  EXPECT_FALSE(battery.minutesToEmpty);
  EXPECT_FALSE(battery.minutesToFull);

  // Charge counted in µAh, power from current and voltage, no capacity line.
  const auto charging = parsePowerSupply(
      "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Charging\nPOWER_SUPPLY_CHARGE_FULL=4000000\n"
      "POWER_SUPPLY_CHARGE_NOW=1000000\nPOWER_SUPPLY_CURRENT_NOW=2000000\nPOWER_SUPPLY_VOLTAGE_NOW=12000000\n"
      "POWER_SUPPLY_TIME_TO_FULL_NOW=5400\n");
  ASSERT_TRUE(charging.battery);
  EXPECT_EQ(charging.battery->charge, 0.25);
  EXPECT_EQ(charging.battery->watts, 24.0);
  EXPECT_EQ(charging.battery->fullChargeCapacity, 4000);
  EXPECT_FALSE(charging.battery->designCapacity);
  EXPECT_FALSE(charging.battery->cycleCount);
  EXPECT_EQ(charging.battery->minutesToFull, 90);
}

TEST(PowerSupply, WallPowerFromTheSupplies) {
  const auto battery = parsePowerSupply(laptopBattery);
  const auto mouse = parsePowerSupply("POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_SCOPE=Device\nPOWER_SUPPLY_CAPACITY=90\n");
  const auto online = parsePowerSupply("POWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=1\n");
  const auto offline = parsePowerSupply(adapterOffline);
  struct Case {
    const char* what;
    std::vector<PowerSupplyReading> supplies;
    bool onAC;
    std::optional<double> charge;
  };
  const Case cases[] = {
      {"no battery at all", {}, true, std::nullopt},
      {"only a mouse's battery", {mouse}, true, std::nullopt},
      {"on battery", {mouse, offline, battery}, false, 0.5},
      {"plugged in", {battery, online}, true, 0.5},
  };
  for (const auto& c : cases) {
    const auto power = powerOf(c.supplies);
    EXPECT_EQ(power.onAC, c.onAC) << c.what;
    EXPECT_EQ(power.battery ? power.battery->charge : std::nullopt, c.charge) << c.what;
  }
}

TEST(PowerSupply, ReadsSavedLaptopAndDesktop) {
  TemporaryFolder laptop;
  laptop.file("sys/class/power_supply/BAT0/uevent", laptopBattery);
  laptop.file("sys/class/power_supply/AC/uevent", adapterOffline);
  const auto power = readPower({laptop / "proc", laptop / "sys"});
  EXPECT_FALSE(power.onAC);
  ASSERT_TRUE(power.battery);
  EXPECT_EQ(power.battery->cycleCount, 312);

  TemporaryFolder desktop;
  const auto wall = readPower({desktop / "proc", desktop / "sys"});
  EXPECT_TRUE(wall.onAC);
  EXPECT_FALSE(wall.battery);
}

TEST(PowerSupply, HeatAgainstTripPoints) {
  using enum ThermalReading;
  const std::vector<std::pair<std::string, std::int64_t>> trips{
      {"active", 50000}, {"passive", 80000}, {"hot", 95000}, {"critical", 105000}};
  struct Case {
    std::int64_t temperature;
    ThermalReading reading;
  };
  const Case cases[] = {{79999, nominal}, {80000, fair}, {95000, serious}, {105000, critical}};
  for (const auto& c : cases) EXPECT_EQ(thermalOf({c.temperature, trips}), c.reading) << c.temperature;
  EXPECT_FALSE(thermalOf({60000, {{"active", 50000}}}));

  TemporaryFolder machine;
  machine.file("sys/class/thermal/thermal_zone0/temp", "45000\n");
  machine.file("sys/class/thermal/thermal_zone0/trip_point_0_type", "critical\n");
  machine.file("sys/class/thermal/thermal_zone0/trip_point_0_temp", "100000\n");
  machine.file("sys/class/thermal/thermal_zone1/temp", "86000\n");
  machine.file("sys/class/thermal/thermal_zone1/trip_point_0_type", "passive\n");
  machine.file("sys/class/thermal/thermal_zone1/trip_point_0_temp", "85000\n");
  machine.file("sys/class/thermal/cooling_device0/type", "Processor\n");
  EXPECT_EQ(readThermal({machine / "proc", machine / "sys"}), fair);
  TemporaryFolder none;
  EXPECT_FALSE(readThermal({none / "proc", none / "sys"}));
}

}  // namespace
}  // namespace ostrin::platform
