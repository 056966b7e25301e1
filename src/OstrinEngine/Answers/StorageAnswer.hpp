#pragma once
// The answer about the disk that a planned run gives by code once a scan has
// shown its storage overview: what is safe to free, what one kind of storage
// takes, whether the disk is full or how much is free, or where the room
// goes. Also the readings of a storage request other parts rest on. Pure.

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrin {
struct StorageOverview;
}

namespace ostrin::engine {

// A size as the file byte-count style writes it: decimal multiples, "Zero
// KB", "1 byte", "345 KB", "1.2 MB", "12.34 GB".
std::string fileSizeText(std::uint64_t bytes);

// Never empty.
std::string storageAnswer(const StorageOverview& overview, std::string_view request);

// The request asks to free space.
bool asksToFreeSpace(std::string_view request);
// The request asks how much space is free.
bool asksFreeSpaceAmount(std::string_view request);
// A scan for the request must measure everything, the person's own folders included.
bool scanEverything(std::string_view request);

}  // namespace ostrin::engine
