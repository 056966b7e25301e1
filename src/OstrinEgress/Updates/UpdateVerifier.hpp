#pragma once
// Whether a downloaded update may ever replace the program, and its staging
// when it may. Size and Ed25519 signature are checked before anything is
// written; the archive is unpacked by the safe unpacker into a work folder;
// the program it holds must carry a manifest, signed with the same key, that
// names this program, the build the feed named and the SHA-256 sum of every
// file, and the folder must hold exactly what the manifest lists. The same
// program check runs again just before installing.

#include "OstrinSpec/Updates/UpdateRecords.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ostrin::egress {

class UpdateFailure : public std::runtime_error {
 public:
  enum class Kind {
    feed,
    download,
    wrongApp,
    wrongVersion,
    unreadableFeed,
    wrongLength,
    badSignature,
    unreadableArchive,
    noApp,
    badManifest
  };

  // feed and download carry a status, wrongApp and wrongVersion a text.
  static UpdateFailure of(Kind kind, std::string payload = {});

  Kind kind() const { return kind_; }
  const std::string& payload() const { return payload_; }
  bool operator==(const UpdateFailure& other) const { return kind_ == other.kind_ && payload_ == other.payload_; }

 private:
  UpdateFailure(Kind kind, std::string payload, const std::string& message)
      : std::runtime_error(message), kind_(kind), payload_(std::move(payload)) {}

  Kind kind_;
  std::string payload_;
};

// The file of the program folder that lists it, and its signature's file.
inline constexpr std::string_view manifestName = "update-manifest";
inline constexpr std::string_view manifestSignatureName = "update-manifest.sig";

using PublicKey = std::array<std::uint8_t, 32>;

// The key of a source's text: standard Base64 of exactly 32 bytes that make
// an Ed25519 public key; none otherwise.
std::optional<PublicKey> publicKeyFromText(std::string_view text);

// Whether the signature (raw 64 bytes) is the key's Ed25519 signature of the message.
bool signatureIsValid(const PublicKey& key, std::string_view message, std::string_view signature);

// The lower-case hexadecimal SHA-256 of the bytes.
std::string sha256Text(std::string_view bytes);

// Removes the item and everything in it, if it is there; says nothing when
// it cannot.
void removeQuietly(const std::string& path);

struct UpdateVerifier {
  PublicKey publicKey{};
  std::string bundleIdentifier;

  // Checks and stages the downloaded archive in the updater's folder and
  // returns the staged program folder in "Ready". Throws UpdateFailure, or
  // std::filesystem::filesystem_error when a folder or file cannot be made.
  std::string stage(std::string_view bytes, const UpdateItem& item, const std::string& folder) const;

  // Checks an unpacked program folder: the manifest's signature, identifier
  // and build, and that the folder holds exactly the manifest's files and
  // folders with their sums and modes, and no link or other kind of item.
  // Throws UpdateFailure noApp, badManifest, wrongApp or wrongVersion.
  void checkApp(const std::string& app, std::string_view build) const;
};

// The "build" and "version" of a staged update's record.
struct ReadyRecord {
  std::string build;
  std::string version;
  bool operator==(const ReadyRecord&) const = default;
};
std::optional<ReadyRecord> readyRecord(const std::string& folder);

}  // namespace ostrin::egress
