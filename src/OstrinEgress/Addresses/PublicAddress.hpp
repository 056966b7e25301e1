#pragma once
// Whether a host or an address is a public site: local names, private,
// loopback, link-local, shared, documentation, multicast and reserved ranges
// of IPv4, and the IPv6 forms that embed them or are local themselves, are not.

#include "OstrinSpec/Network/EgressError.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::egress {

bool isPublicIPv4(const std::array<std::uint8_t, 4>& address);
bool isPublicIPv6(const std::array<std::uint8_t, 16>& address);

// The address text as a socket reports it ("93.184.216.34", "2a00::1",
// "fe80::1%eth0"); anything that reads as neither IPv4 nor IPv6 is not public.
bool isPublicAddress(std::string_view address);

// A localName, privateAddress or noHost refusal for the host, or none. IPv4
// is read in the classic forms too (127.1, 0x7f.0.0.1, 2130706433).
std::optional<EgressRefusal> hostRefusal(std::string_view host);

}  // namespace ostrin::egress
