#pragma once
// Update archives made by tests: a signing key made for the test (no key is
// ever kept in the repository), the archive text of some entries, and a
// program folder with its signed manifest.

#include "OstrinEgress/Updates/UpdateArchive.hpp"
#include "OstrinEgress/Updates/UpdateVerifier.hpp"
#include "OstrinSpec/Coding/Coding.hpp"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ostrin::egress {

class TestSigningKey {
 public:
  TestSigningKey() {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (context == nullptr || EVP_PKEY_keygen_init(context) != 1 || EVP_PKEY_keygen(context, &key_) != 1) {
      throw std::runtime_error("no test key");
    }
    EVP_PKEY_CTX_free(context);
  }
  ~TestSigningKey() { EVP_PKEY_free(key_); }
  TestSigningKey(const TestSigningKey&) = delete;
  TestSigningKey& operator=(const TestSigningKey&) = delete;

  std::string publicKeyText() const {
    std::vector<std::uint8_t> raw(32);
    std::size_t length = raw.size();
    EVP_PKEY_get_raw_public_key(key_, raw.data(), &length);
    return base64Text(raw);
  }
  PublicKey publicKey() const { return *publicKeyFromText(publicKeyText()); }

  std::string signatureText(std::string_view message) const {
    std::vector<std::uint8_t> signature(64);
    std::size_t length = signature.size();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(context, signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                   message.size());
    EVP_MD_CTX_free(context);
    return base64Text(signature);
  }

 private:
  EVP_PKEY* key_ = nullptr;
};

inline std::string writeArchive(const std::vector<ArchiveEntry>& entries) {
  std::string out = "OSTRIN-UPDATE-ARCHIVE 1\n";
  for (const ArchiveEntry& entry : entries) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", entry.mode);
    out += (entry.kind == ArchiveEntry::Kind::folder ? "d " : "f ") + std::string(mode) + " " +
           std::to_string(entry.bytes.size()) + " " + std::to_string(entry.path.size()) + "\n" + entry.path +
           entry.bytes;
  }
  return out + "end\n";
}

inline ArchiveEntry folderEntry(std::string path) { return {ArchiveEntry::Kind::folder, std::move(path), 0755, {}}; }
inline ArchiveEntry fileEntry(std::string path, std::string bytes, unsigned mode = 0644) {
  return {ArchiveEntry::Kind::file, std::move(path), mode, std::move(bytes)};
}

// The entries of one program folder `name` holding a launcher and a data
// file, with its manifest signed by the key.
inline std::vector<ArchiveEntry> programEntries(const TestSigningKey& key, const std::string& name,
                                                const std::string& identifier, const std::string& build) {
  const std::string launcher = "#!/bin/sh\necho " + build + "\n";
  const std::string data = "words for build " + build;
  const std::string manifest = "identifier " + identifier + "\nbuild " + build + "\nfolder bin\nfile 755 " +
                               sha256Text(launcher) + " bin/ostrin\nfile 644 " + sha256Text(data) + " data.txt\n";
  return {folderEntry(name),
          folderEntry(name + "/bin"),
          fileEntry(name + "/bin/ostrin", launcher, 0755),
          fileEntry(name + "/data.txt", data),
          fileEntry(name + "/" + std::string(manifestName), manifest),
          fileEntry(name + "/" + std::string(manifestSignatureName), key.signatureText(manifest))};
}

}  // namespace ostrin::egress
