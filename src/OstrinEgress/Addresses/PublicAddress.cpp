#include "OstrinEgress/Addresses/PublicAddress.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace ostrin::egress {

namespace {

struct Range {
  std::uint32_t base;
  int bits;
};

constexpr std::uint32_t ip(int a, int b, int c, int d) {
  return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(b) << 16) |
         (static_cast<std::uint32_t>(c) << 8) | static_cast<std::uint32_t>(d);
}

constexpr Range privateRanges[] = {
    {ip(0, 0, 0, 0), 8},     {ip(10, 0, 0, 0), 8},     {ip(100, 64, 0, 0), 10},  {ip(127, 0, 0, 0), 8},
    {ip(169, 254, 0, 0), 16}, {ip(172, 16, 0, 0), 12},  {ip(192, 0, 0, 0), 24},   {ip(192, 0, 2, 0), 24},
    {ip(192, 168, 0, 0), 16}, {ip(198, 18, 0, 0), 15},  {ip(198, 51, 100, 0), 24}, {ip(203, 0, 113, 0), 24},
    {ip(224, 0, 0, 0), 3},
};

constexpr std::string_view localEndings[] = {".localhost", ".local", ".localdomain", ".internal", ".intranet",
                                             ".lan",       ".home",  ".home.arpa",  ".corp"};

std::array<std::uint8_t, 4> four(const std::uint8_t* bytes) { return {bytes[0], bytes[1], bytes[2], bytes[3]}; }

std::optional<std::array<std::uint8_t, 4>> classicIPv4(const std::string& text) {
  in_addr parsed{};
  if (::inet_aton(text.c_str(), &parsed) == 0) return std::nullopt;
  std::array<std::uint8_t, 4> bytes{};
  std::memcpy(bytes.data(), &parsed.s_addr, 4);
  return bytes;
}

std::optional<std::array<std::uint8_t, 16>> ipv6(const std::string& text) {
  in6_addr parsed{};
  if (::inet_pton(AF_INET6, text.c_str(), &parsed) != 1) return std::nullopt;
  std::array<std::uint8_t, 16> bytes{};
  std::memcpy(bytes.data(), &parsed, 16);
  return bytes;
}

bool onlyNumberCharacters(std::string_view host) {
  for (const char c : host) {
    const bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == 'x' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

bool endsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace

bool isPublicIPv4(const std::array<std::uint8_t, 4>& address) {
  const std::uint32_t value = ip(address[0], address[1], address[2], address[3]);
  for (const Range& range : privateRanges) {
    const std::uint32_t mask = ~std::uint32_t{0} << (32 - range.bits);
    if ((value & mask) == range.base) return false;
  }
  return true;
}

bool isPublicIPv6(const std::array<std::uint8_t, 16>& b) {
  const auto zero = [&](int from, int to) {
    for (int i = from; i <= to; ++i) {
      if (b[static_cast<std::size_t>(i)] != 0) return false;
    }
    return true;
  };
  if (zero(0, 9) && b[10] == 0xff && b[11] == 0xff) return isPublicIPv4(four(&b[12]));
  if (zero(0, 11)) return !(b[12] == 0 && b[13] == 0 && b[14] == 0) && isPublicIPv4(four(&b[12]));
  if (b[0] == 0x00 && b[1] == 0x64 && b[2] == 0xff && b[3] == 0x9b && zero(4, 11)) return isPublicIPv4(four(&b[12]));
  if (b[0] == 0x20 && b[1] == 0x02) return isPublicIPv4(four(&b[2]));
  if (b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x0d && b[3] == 0xb8) return false;
  if (b[0] == 0xfc || b[0] == 0xfd || b[0] == 0xff || (b[0] == 0xfe && b[1] >= 0x80)) return false;
  return true;
}

bool isPublicAddress(std::string_view address) {
  std::string text(address);
  if (onlyNumberCharacters(text)) {
    if (const auto v4 = classicIPv4(text)) return isPublicIPv4(*v4);
  }
  text = text.substr(0, text.find('%'));
  if (const auto v6 = ipv6(text)) return isPublicIPv6(*v6);
  return false;
}

std::optional<EgressRefusal> hostRefusal(std::string_view given) {
  std::string host;
  for (const char c : given) host.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  while (!host.empty() && host.back() == '.') host.pop_back();
  if (host.empty()) return EgressRefusal{EgressRefusal::Kind::noHost, {}, 0};

  if (host.find(':') != std::string::npos) {
    const auto v6 = ipv6(host.substr(0, host.find('%')));
    if (!v6) return EgressRefusal{EgressRefusal::Kind::noHost, {}, 0};
    if (!isPublicIPv6(*v6)) return EgressRefusal{EgressRefusal::Kind::privateAddress, host, 0};
    return std::nullopt;
  }
  if (onlyNumberCharacters(host)) {
    if (const auto v4 = classicIPv4(host)) {
      if (!isPublicIPv4(*v4)) return EgressRefusal{EgressRefusal::Kind::privateAddress, host, 0};
      return std::nullopt;
    }
  }
  if (host == "localhost" || host.find('.') == std::string::npos) {
    return EgressRefusal{EgressRefusal::Kind::localName, host, 0};
  }
  for (const std::string_view ending : localEndings) {
    if (endsWith(host, ending)) return EgressRefusal{EgressRefusal::Kind::localName, host, 0};
  }
  return std::nullopt;
}

}  // namespace ostrin::egress
