#pragma once
// Where updates come from and how a genuine one is recognised, one version a
// feed offers, and the updater's state as the rest of the program sees it.

#include "OstrinSpec/Coding/Date.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace ostrin {

struct UpdateSource {
  // The feed's https address; none when updates are not set up.
  std::optional<std::string> feed;
  // The Ed25519 public key that signs update archives: 32 raw bytes in
  // standard Base64 (44 characters); none when updates are not set up.
  std::optional<std::string> publicKey;
  // The identifier the update's program must carry.
  std::string bundleIdentifier;

  bool operator==(const UpdateSource&) const = default;
  bool isSetUp() const { return feed.has_value() && publicKey.has_value(); }
};

// One version a feed offers.
struct UpdateItem {
  // Compared with the running build and with the build the archive names.
  std::string build;
  // The version shown to the person; the build when the feed gives none.
  std::string shortVersion;
  std::optional<std::string> minimumSystemVersion;
  // Where the archive is downloaded from.
  std::string url;
  // The archive's size as the feed states it.
  std::optional<std::int64_t> length;
  // Base64 of the Ed25519 signature over the whole archive.
  std::string edSignature;

  bool operator==(const UpdateItem&) const = default;
};

struct UpdateStatus {
  // managedBySystem: the system's package manager keeps this copy up to
  // date, so it never updates itself.
  enum class Kind { upToDate, downloading, ready, failed, notSetUp, offline, idle, checking, managedBySystem };

  Kind kind = Kind::idle;
  // upToDate: when the check ended.
  std::optional<Date> checked;
  // downloading and ready: the short version; failed: the whole sentence.
  std::string text;

  bool operator==(const UpdateStatus&) const = default;

  static UpdateStatus of(Kind kind) { return {kind, std::nullopt, {}}; }
  static UpdateStatus upToDate(Date checked) { return {Kind::upToDate, checked, {}}; }
  static UpdateStatus withText(Kind kind, std::string text) { return {kind, std::nullopt, std::move(text)}; }
};

}  // namespace ostrin
