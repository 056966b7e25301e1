// OpenSSL's digest and signature functions as this program calls them, each
// handing the call on to libcrypto loaded on first use. Only checking an
// update's signature and telling copies of a file by their contents need it,
// so a process that does neither never loads it. The callers keep calling
// OpenSSL's own interface, from its own header.
//
// Built on its own with hidden visibility (see src/Platform/CMakeLists.txt).

#include <openssl/evp.h>

#include "Platform/System/LoadedLibrary.hpp"

#include <optional>

namespace {

using ostrin::platform::foundIn;

struct CryptoFunctions {
  decltype(&EVP_sha256) sha256 = nullptr;
  decltype(&EVP_Digest) digest = nullptr;
  decltype(&EVP_MD_CTX_new) mdContextNew = nullptr;
  decltype(&EVP_MD_CTX_free) mdContextFree = nullptr;
  decltype(&EVP_DigestInit_ex) digestInit = nullptr;
  decltype(&EVP_DigestUpdate) digestUpdate = nullptr;
  decltype(&EVP_DigestFinal_ex) digestFinal = nullptr;
  decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
  decltype(&EVP_PKEY_free) keyFree = nullptr;
  decltype(&EVP_DigestVerifyInit) digestVerifyInit = nullptr;
  decltype(&EVP_DigestVerify) digestVerify = nullptr;
};

// Null when libcrypto cannot be loaded or lacks a function; then it stays so
// for the life of the process, and every call fails as OpenSSL's own calls
// fail: no digest is made and no signature holds.
const CryptoFunctions* cryptoFunctions() {
  static const std::optional<CryptoFunctions> loaded = []() -> std::optional<CryptoFunctions> {
    void* library = ostrin::platform::loadedLibrary(OSTRIN_CRYPTO_LIBRARY);
    if (library == nullptr) return std::nullopt;
    CryptoFunctions f;
    const bool complete =
        foundIn(library, "EVP_sha256", f.sha256) && foundIn(library, "EVP_Digest", f.digest) &&
        foundIn(library, "EVP_MD_CTX_new", f.mdContextNew) && foundIn(library, "EVP_MD_CTX_free", f.mdContextFree) &&
        foundIn(library, "EVP_DigestInit_ex", f.digestInit) && foundIn(library, "EVP_DigestUpdate", f.digestUpdate) &&
        foundIn(library, "EVP_DigestFinal_ex", f.digestFinal) &&
        foundIn(library, "EVP_PKEY_new_raw_public_key", f.newRawPublicKey) &&
        foundIn(library, "EVP_PKEY_free", f.keyFree) && foundIn(library, "EVP_DigestVerifyInit", f.digestVerifyInit) &&
        foundIn(library, "EVP_DigestVerify", f.digestVerify);
    if (!complete) return std::nullopt;
    return f;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

extern "C" {

const EVP_MD* EVP_sha256() {
  const auto* f = cryptoFunctions();
  return f != nullptr ? f->sha256() : nullptr;
}

int EVP_Digest(const void* data, size_t count, unsigned char* digest, unsigned int* size, const EVP_MD* type,
               ENGINE* engine) {
  const auto* f = cryptoFunctions();
  return f != nullptr ? f->digest(data, count, digest, size, type, engine) : 0;
}

EVP_MD_CTX* EVP_MD_CTX_new() {
  const auto* f = cryptoFunctions();
  return f != nullptr ? f->mdContextNew() : nullptr;
}

EVP_PKEY* EVP_PKEY_new_raw_public_key(int type, ENGINE* engine, const unsigned char* key, size_t length) {
  const auto* f = cryptoFunctions();
  return f != nullptr ? f->newRawPublicKey(type, engine, key, length) : nullptr;
}

// The functions below take a context or a key, which only a loaded libcrypto
// gives; freeing none is nothing to do, as in OpenSSL itself.

void EVP_MD_CTX_free(EVP_MD_CTX* context) {
  if (const auto* f = cryptoFunctions()) f->mdContextFree(context);
}

void EVP_PKEY_free(EVP_PKEY* key) {
  if (const auto* f = cryptoFunctions()) f->keyFree(key);
}

int EVP_DigestInit_ex(EVP_MD_CTX* context, const EVP_MD* type, ENGINE* engine) {
  const auto* f = cryptoFunctions();
  return f != nullptr ? f->digestInit(context, type, engine) : 0;
}

int EVP_DigestUpdate(EVP_MD_CTX* context, const void* data, size_t count) {
  const auto* f = cryptoFunctions();
  return f != nullptr ? f->digestUpdate(context, data, count) : 0;
}

int EVP_DigestFinal_ex(EVP_MD_CTX* context, unsigned char* digest, unsigned int* size) {
  const auto* f = cryptoFunctions();
  return f != nullptr ? f->digestFinal(context, digest, size) : 0;
}

int EVP_DigestVerifyInit(EVP_MD_CTX* context, EVP_PKEY_CTX** keyContext, const EVP_MD* type, ENGINE* engine,
                         EVP_PKEY* key) {
  const auto* f = cryptoFunctions();
  return f != nullptr ? f->digestVerifyInit(context, keyContext, type, engine, key) : 0;
}

int EVP_DigestVerify(EVP_MD_CTX* context, const unsigned char* signature, size_t signatureLength,
                     const unsigned char* message, size_t messageLength) {
  const auto* f = cryptoFunctions();
  return f != nullptr ? f->digestVerify(context, signature, signatureLength, message, messageLength) : 0;
}

}  // extern "C"
