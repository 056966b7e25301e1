#include "OstrinEgress/Updates/UpdateVerifier.hpp"

#include "OstrinEgress/Updates/UpdateArchive.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileOpening.hpp"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace ostrin::egress {

namespace fs = std::filesystem;

namespace {

std::string messageOf(UpdateFailure::Kind kind, const std::string& payload) {
  using Kind = UpdateFailure::Kind;
  switch (kind) {
    case Kind::feed: return "The update feed answered " + payload + ".";
    case Kind::download: return "The update's download answered " + payload + ".";
    case Kind::wrongApp: return "The update is another app (" + payload + ").";
    case Kind::wrongVersion: return "The update is version " + payload + ", not the one the feed names.";
    case Kind::unreadableFeed: return "The update feed could not be read.";
    case Kind::wrongLength: return "The update came to a different size than the feed says, so it was not used.";
    case Kind::badSignature: return "The update's signature did not match Ostrin's key, so it was not used.";
    case Kind::unreadableArchive: return "The update could not be opened.";
    case Kind::noApp: return "The update held no app.";
    case Kind::badManifest:
      return "The update's files did not match the list signed with Ostrin's key, so it was not used.";
  }
  return {};
}

struct FreeKey {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeContext {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The whole of a regular file, read without following a link; none otherwise.
std::optional<std::string> regularFileBytes(const std::string& path) {
  platform::Opened opened = platform::openRegularFileToRead(path);
  if (opened.error != 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t count = ::read(opened.descriptor.get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

struct Manifest {
  std::string identifier = "none";
  std::string build = "none";
  // Path to its mode and sum; a folder has no sum.
  struct Item {
    bool folder = false;
    unsigned mode = 0;
    std::string sum;
    bool operator==(const Item&) const = default;
  };
  std::map<std::string, Item> items;
};

std::optional<Manifest> readManifest(std::string_view text) {
  Manifest manifest;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view word = line.substr(0, space);
    const std::string_view rest = line.substr(space + 1);
    if (word == "identifier") {
      manifest.identifier = std::string(rest);
    } else if (word == "build") {
      manifest.build = std::string(rest);
    } else if (word == "folder") {
      if (!isSafeArchivePath(rest) || !manifest.items.emplace(std::string(rest), Manifest::Item{true, 0, {}}).second) {
        return std::nullopt;
      }
    } else if (word == "file") {
      // "file <mode> <sum> <path>"
      const auto second = rest.find(' ');
      const auto third = second == std::string_view::npos ? second : rest.find(' ', second + 1);
      if (third == std::string_view::npos) return std::nullopt;
      Manifest::Item item;
      const std::string mode(rest.substr(0, second));
      char* after = nullptr;
      item.mode = static_cast<unsigned>(std::strtoul(mode.c_str(), &after, 8));
      if (mode.size() != 3 || after != mode.c_str() + 3 || item.mode > 0777) return std::nullopt;
      item.sum = std::string(rest.substr(second + 1, third - second - 1));
      const std::string_view path = rest.substr(third + 1);
      if (item.sum.size() != 64 || !isSafeArchivePath(path) ||
          !manifest.items.emplace(std::string(path), item).second) {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return manifest;
}

}  // namespace

UpdateFailure UpdateFailure::of(Kind kind, std::string payload) {
  const std::string message = messageOf(kind, payload);
  return UpdateFailure(kind, std::move(payload), message);
}

std::optional<PublicKey> publicKeyFromText(std::string_view text) {
  const auto bytes = bytesFromBase64(text);
  if (!bytes || bytes->size() != 32) return std::nullopt;
  const std::unique_ptr<EVP_PKEY, FreeKey> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes->data(), bytes->size()));
  if (!key) return std::nullopt;
  PublicKey out{};
  std::copy(bytes->begin(), bytes->end(), out.begin());
  return out;
}

bool signatureIsValid(const PublicKey& publicKey, std::string_view message, std::string_view signature) {
  if (signature.size() != 64) return false;
  const std::unique_ptr<EVP_PKEY, FreeKey> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
  const std::unique_ptr<EVP_MD_CTX, FreeContext> context(EVP_MD_CTX_new());
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return false;
  }
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::string sha256Text(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

void removeQuietly(const std::string& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

void UpdateVerifier::checkApp(const std::string& app, std::string_view build) const {
  using Kind = UpdateFailure::Kind;
  const auto manifestText = regularFileBytes(app + "/" + std::string(manifestName));
  const auto signatureText = regularFileBytes(app + "/" + std::string(manifestSignatureName));
  if (!manifestText || !signatureText) throw UpdateFailure::of(Kind::noApp);
  std::string signatureBase64 = *signatureText;
  while (!signatureBase64.empty() && (signatureBase64.back() == '\n' || signatureBase64.back() == '\r')) {
    signatureBase64.pop_back();
  }
  const auto signature = bytesFromBase64(signatureBase64);
  if (!signature ||
      !signatureIsValid(publicKey, *manifestText,
                        std::string_view(reinterpret_cast<const char*>(signature->data()), signature->size()))) {
    throw UpdateFailure::of(Kind::badManifest);
  }
  const auto manifest = readManifest(*manifestText);
  if (!manifest) throw UpdateFailure::of(Kind::badManifest);
  if (manifest->identifier != bundleIdentifier) throw UpdateFailure::of(Kind::wrongApp, manifest->identifier);
  if (manifest->build != build) throw UpdateFailure::of(Kind::wrongVersion, manifest->build);

  // The folder must hold exactly what the list names: nothing more, nothing
  // less, no link and no other kind of item.
  std::map<std::string, Manifest::Item> found;
  std::error_code error;
  fs::recursive_directory_iterator walk(app, fs::directory_options::none, error);
  if (error) throw UpdateFailure::of(Kind::noApp);
  for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
    if (error) throw UpdateFailure::of(Kind::badManifest);
    const std::string relative = fs::path(walk->path()).lexically_relative(app).string();
    if (relative == manifestName || relative == manifestSignatureName) continue;
    struct stat facts {};
    if (::lstat(walk->path().c_str(), &facts) != 0) throw UpdateFailure::of(Kind::badManifest);
    if (S_ISDIR(facts.st_mode)) {
      found[relative] = Manifest::Item{true, 0, {}};
    } else if (S_ISREG(facts.st_mode)) {
      if ((facts.st_mode & 07000) != 0) throw UpdateFailure::of(Kind::badManifest);
      const auto bytes = regularFileBytes(walk->path().string());
      if (!bytes) throw UpdateFailure::of(Kind::badManifest);
      found[relative] = Manifest::Item{false, static_cast<unsigned>(facts.st_mode & 0777), sha256Text(*bytes)};
    } else {
      throw UpdateFailure::of(Kind::badManifest);
    }
  }
  if (error || found != manifest->items) throw UpdateFailure::of(Kind::badManifest);
}

std::string UpdateVerifier::stage(std::string_view bytes, const UpdateItem& item, const std::string& folder) const {
  using Kind = UpdateFailure::Kind;
  if (item.length && *item.length != static_cast<std::int64_t>(bytes.size())) {
    throw UpdateFailure::of(Kind::wrongLength);
  }
  const auto signature = bytesFromBase64(item.edSignature);
  if (!signature ||
      !signatureIsValid(publicKey, bytes,
                        std::string_view(reinterpret_cast<const char*>(signature->data()), signature->size()))) {
    throw UpdateFailure::of(Kind::badSignature);
  }

  const std::string incoming = folder + "/Incoming";
  removeQuietly(incoming);
  fs::create_directories(incoming);
  try {
    const std::string unpacked = incoming + "/App";
    fs::create_directories(unpacked);
    if (!unpackArchive(bytes, unpacked)) throw UpdateFailure::of(Kind::unreadableArchive);

    std::vector<fs::path> entries;
    std::error_code listing;
    for (fs::directory_iterator each(unpacked, listing), end; !listing && each != end; each.increment(listing)) {
      entries.push_back(each->path());
    }
    if (entries.size() != 1 || !fs::is_directory(fs::symlink_status(entries.front()))) {
      throw UpdateFailure::of(Kind::noApp);
    }
    checkApp(entries.front().string(), item.build);

    const std::string ready = folder + "/Ready";
    removeQuietly(ready);
    fs::create_directories(ready);
    const std::string staged = ready + "/" + entries.front().filename().string();
    fs::rename(entries.front(), staged);
    const JSONValue record = JSONValue::object({{"build", item.build}, {"version", item.shortVersion}});
    std::ofstream out(ready + "/update.json", std::ios::binary | std::ios::trunc);
    out << record.jsonText();
    out.close();
    if (!out) throw fs::filesystem_error("the update's record cannot be written", ready + "/update.json",
                                         std::make_error_code(std::errc::io_error));
    removeQuietly(incoming);
    return staged;
  } catch (...) {
    removeQuietly(incoming);
    throw;
  }
}

std::optional<ReadyRecord> readyRecord(const std::string& folder) {
  const auto text = regularFileBytes(folder + "/Ready/update.json");
  if (!text) return std::nullopt;
  try {
    const JSONValue value = JSONValue::parse(*text);
    const JSONValue* build = value.member("build");
    const JSONValue* version = value.member("version");
    if (build == nullptr || version == nullptr || build->stringValue() == nullptr ||
        version->stringValue() == nullptr) {
      return std::nullopt;
    }
    return ReadyRecord{*build->stringValue(), *version->stringValue()};
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

}  // namespace ostrin::egress
