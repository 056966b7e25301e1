#include "OstrinVitals/Checkup/CheckupFileParsers.hpp"

#include "Platform/Desktop/DesktopEntryText.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <algorithm>
#include <map>

namespace ostrin::vitals::CheckupParsers {
namespace {

std::string lowerASCII(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view stemOf(std::string_view name) {
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string_view lastPathComponent(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// apport names a report after the program's path with "/" as "_", then the
// uid of the person it ran for: "_usr_bin_gedit.1000".
std::optional<std::string> mangledProgram(std::string_view stem) {
  if (const auto dot = stem.rfind('.'); dot != std::string_view::npos) {
    const auto uid = stem.substr(dot + 1);
    if (!uid.empty() && std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      stem = stem.substr(0, dot);
    }
  }
  if (!stem.starts_with('_')) return std::nullopt;
  std::string program(stem);
  std::replace(program.begin(), program.end(), '_', '/');
  return program;
}

// The pieces of an Exec or ExecStart line: the program and its arguments.
struct LaunchCommand {
  std::optional<std::string> program;
  std::optional<std::string> script;
};

LaunchCommand commandOf(const std::vector<std::string>& arguments) {
  LaunchCommand command;
  if (arguments.empty()) return command;
  command.program = arguments.front();
  const auto script =
      std::find_if(arguments.begin() + 1, arguments.end(), [](const std::string& a) { return a.starts_with('/'); });
  if (script != arguments.end()) command.script = *script;
  return command;
}

std::string labelFromPath(std::string_view path) {
  return std::string(stemOf(lastPathComponent(path)));
}

// An apt setting's value as a switch: a count of days or "always"; none for
// anything else.
std::optional<bool> aptSwitch(const std::string& value) {
  if (value == "always") return true;
  const auto number = platform::unsignedNumber(value);
  if (!number) return std::nullopt;
  return *number != 0;
}

}  // namespace

std::string words(ReportKind kind) {
  switch (kind) {
    case ReportKind::crash: return "crash";
    case ReportKind::hang: return "hang";
    case ReportKind::panic: return "restart after a problem";
    case ReportKind::outOfMemory: return "memory ran out";
    case ReportKind::heavyUse: return "heavy use";
  }
  return "crash";
}

std::string reportApp(std::string_view stem) {
  const auto program = mangledProgram(stem);
  if (!program) return std::string(stem);
  const auto name = lastPathComponent(*program);
  return name.empty() ? std::string(stem) : std::string(name);
}

std::optional<Report> report(std::string_view name, std::optional<std::string_view> firstLine, Date date,
                             std::string path) {
  const std::string lower = lowerASCII(name);
  // kdump keeps the kernel's last words of each crash in a folder of its own.
  if (lower.starts_with("dmesg.")) return Report{"macOS", ReportKind::panic, date, std::move(path), std::nullopt};
  if (!lower.ends_with(".crash")) return std::nullopt;
  const auto stem = stemOf(name);
  std::string_view problem = "Crash";
  // A report that does not say what it is counts as the crash its name says.
  if (firstLine) {
    const auto line = platform::trimText(*firstLine);
    if (line.starts_with("ProblemType:")) problem = platform::trimText(line.substr(12));
  }
  if (problem == "KernelCrash" || problem == "KernelOops") {
    return Report{"macOS", ReportKind::panic, date, std::move(path), std::nullopt};
  }
  // Package failures, bug reports and recoverable problems are no crash.
  if (problem != "Crash") return std::nullopt;
  const auto program = mangledProgram(stem);
  std::optional<bool> isMacOS;
  if (program) {
    isMacOS = !program->starts_with("/usr/local/") &&
              (program->starts_with("/usr/") || program->starts_with("/bin/") || program->starts_with("/sbin/"));
  }
  return Report{reportApp(stem), ReportKind::crash, date, std::move(path), isMacOS};
}

LaunchItem launchItemOfEntry(std::string_view text, std::string_view path) {
  const auto entry = platform::DesktopEntryValues::read(text);
  LaunchItem item;
  item.label = platform::unescapedValue(entry.value("Name"));
  if (item.label.empty()) item.label = labelFromPath(path);
  const auto command = commandOf(platform::execArguments(platform::unescapedValue(entry.value("Exec"))));
  item.program = command.program;
  item.script = command.script;
  item.runsAtLoad = true;
  item.disabled = entry.value("Hidden") == "true" || entry.value("X-GNOME-Autostart-enabled") == "false";
  return item;
}

LaunchItem launchItemOfUnit(std::string_view text, std::string_view path, bool enabled) {
  std::string group;
  std::map<std::string, std::string, std::less<>> values;
  for (const auto rawLine : platform::textLines(text)) {
    const auto line = platform::trimText(rawLine);
    if (line.empty() || line.starts_with('#') || line.starts_with(';')) continue;
    if (line.starts_with('[') && line.ends_with(']')) {
      group = std::string(line.substr(1, line.size() - 2));
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key = group + "." + std::string(platform::trimText(line.substr(0, equals)));
    // The first ExecStart is the program; later keys of the same name add to it.
    values.emplace(key, std::string(platform::trimText(line.substr(equals + 1))));
  }
  const auto valueOf = [&](std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
  };
  LaunchItem item;
  item.label = valueOf("Unit.Description");
  if (item.label.empty()) item.label = labelFromPath(path);
  std::string exec = valueOf("Service.ExecStart");
  // Prefixes that change how systemd runs the line, not what it runs.
  while (!exec.empty() && std::string_view("-@:+!").find(exec.front()) != std::string_view::npos) exec.erase(0, 1);
  const auto command = commandOf(platform::execArguments(exec));
  item.program = command.program;
  item.script = command.script;
  item.runsAtLoad = enabled;
  item.keepsAlive = valueOf("Service.Restart") == "always";
  return item;
}

Updates softwareUpdates(std::string_view aptSettings, bool upgraderInstalled, std::optional<Date> lastCheck) {
  static constexpr std::string_view prefix = "APT::Periodic::";
  std::map<std::string, std::string, std::less<>> settings;
  for (const auto rawLine : platform::textLines(aptSettings)) {
    const auto line = platform::trimText(rawLine);
    if (!line.starts_with(prefix)) continue;
    const auto rest = line.substr(prefix.size());
    const auto open = rest.find('"');
    const auto close = open == std::string_view::npos ? open : rest.find('"', open + 1);
    if (close == std::string_view::npos) continue;
    settings[std::string(platform::trimText(rest.substr(0, open)))] =
        std::string(rest.substr(open + 1, close - open - 1));
  }
  const auto setting = [&](std::string_view key) -> std::optional<bool> {
    const auto found = settings.find(key);
    return found == settings.end() ? std::nullopt : aptSwitch(found->second);
  };
  Updates updates;
  updates.automaticCheck = setting("Update-Package-Lists");
  updates.automaticDownload = setting("Download-Upgradeable-Packages");
  // The setting alone installs nothing: unattended-upgrades must be there to
  // act on it.
  if (const auto installs = setting("Unattended-Upgrade")) updates.installsSecurity = *installs && upgraderInstalled;
  updates.lastCheck = lastCheck;
  return updates;
}

std::string wakeWords(std::string_view reason) {
  const std::string lower = lowerASCII(reason);
  const auto holds = [&](std::initializer_list<std::string_view> texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](std::string_view t) { return lower.find(t) != std::string::npos; });
  };
  if (holds({"useractivity", "hid activity"})) return "You woke it";
  if (holds({"lid", "powerbutton", "power button"})) return "You woke it";
  if (holds({"rtc/maintenance", "maintenance"})) return "Scheduled maintenance";
  if (holds({"network", "wifi", "arp", "tcpkeepalive", "wake on lan"})) return "Network activity";
  if (holds({"bluetooth", "bt."})) return "A Bluetooth device";
  if (holds({"usb", "xhc"})) return "A USB device";
  if (holds({"smc"}) || (holds({"ac"}) && holds({"power"}))) return "Power or the charger";
  if (holds({"rtc", "alarm", "sleepservice"})) return "A timer set by macOS or an app";
  if (holds({"notification", "push"})) return "A notification";
  // The first 60 characters, not bytes: a cut never splits one.
  std::size_t end = 0;
  for (int characters = 0; end < reason.size() && characters < 60; ++characters) {
    ++end;
    while (end < reason.size() && (static_cast<unsigned char>(reason[end]) & 0xC0) == 0x80) ++end;
  }
  return "Other: " + std::string(reason.substr(0, end));
}

}  // namespace ostrin::vitals::CheckupParsers
