#include "Platform/Readings/AwakeInhibitors.hpp"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <array>
#include <memory>

namespace ostrin::platform {
namespace {

struct BusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageReleaser {
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Bus = std::unique_ptr<sd_bus, BusCloser>;
using Message = std::unique_ptr<sd_bus_message, MessageReleaser>;

bool holds(std::string_view what, std::string_view lock) {
  std::size_t start = 0;
  while (start <= what.size()) {
    const auto end = std::min(what.find(':', start), what.size());
    if (what.substr(start, end - start) == lock) return true;
    start = end + 1;
  }
  return false;
}

std::string lowered(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return lower;
}

bool namesSecret(std::string_view name) {
  const auto lower = lowered(name);
  constexpr std::array<std::string_view, 5> words{"token", "password", "passwd", "secret", "key"};
  return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

}  // namespace

std::optional<std::vector<Inhibitor>> readInhibitors(std::chrono::milliseconds timeLimit) {
  sd_bus* opened = nullptr;
  if (sd_bus_open_system(&opened) < 0 || opened == nullptr) return std::nullopt;
  const Bus bus(opened);
  sd_bus_message* made = nullptr;
  if (sd_bus_message_new_method_call(bus.get(), &made, "org.freedesktop.login1", "/org/freedesktop/login1",
                                     "org.freedesktop.login1.Manager", "ListInhibitors") < 0)
    return std::nullopt;
  const Message call(made);
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* answered = nullptr;
  const auto microseconds = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(timeLimit).count());
  const int result = sd_bus_call(bus.get(), call.get(), microseconds, &error, &answered);
  sd_bus_error_free(&error);
  if (result < 0 || answered == nullptr) return std::nullopt;
  const Message answer(answered);
  if (sd_bus_message_enter_container(answer.get(), 'a', "(ssssuu)") < 0) return std::nullopt;
  std::vector<Inhibitor> inhibitors;
  for (;;) {
    const char* what = nullptr;
    const char* who = nullptr;
    const char* why = nullptr;
    const char* mode = nullptr;
    std::uint32_t user = 0;
    std::uint32_t pid = 0;
    const int read = sd_bus_message_read(answer.get(), "(ssssuu)", &what, &who, &why, &mode, &user, &pid);
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    inhibitors.push_back({what ? what : "", who ? who : "", why ? why : "", mode ? mode : "", user,
                          static_cast<std::int32_t>(pid)});
  }
  return inhibitors;
}

bool keepsAwake(const Inhibitor& inhibitor) {
  return inhibitor.mode == "block" && (holds(inhibitor.what, "sleep") || holds(inhibitor.what, "idle"));
}

bool keepsDisplayOn(const Inhibitor& inhibitor) { return inhibitor.mode == "block" && holds(inhibitor.what, "idle"); }

std::string tidiedText(std::string_view text, std::size_t limit) {
  std::string tidy;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool blank = byte < 0x20 || byte == 0x7F || c == ' ';
    if (blank) {
      if (!tidy.empty() && tidy.back() != ' ') tidy.push_back(' ');
    } else {
      tidy.push_back(c);
    }
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  if (tidy.size() <= limit) return tidy;
  std::size_t cut = limit;
  // Back up to the first byte of a character.
  while (cut > 0 && (static_cast<unsigned char>(tidy[cut]) & 0xC0) == 0x80) --cut;
  tidy.resize(cut);
  return tidy + "…";
}

std::string tidiedCommandLine(std::string_view commandLine, std::size_t limit) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < commandLine.size()) {
    auto end = commandLine.find('\0', start);
    if (end == std::string_view::npos) end = commandLine.size();
    arguments.emplace_back(commandLine.substr(start, end - start));
    start = end + 1;
  }
  std::string line;
  bool hideNext = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    const bool isOption = argument.starts_with("-");
    if (hideNext && !isOption) {
      argument = "[hidden]";
    } else if (const auto equals = argument.find('='); equals != std::string::npos && namesSecret(argument.substr(0, equals))) {
      argument = argument.substr(0, equals + 1) + "[hidden]";
    }
    hideNext = i > 0 && isOption && argument.find('=') == std::string::npos && namesSecret(argument);
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return tidiedText(line, limit);
}

}  // namespace ostrin::platform
