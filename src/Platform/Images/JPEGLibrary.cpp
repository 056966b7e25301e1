// libjpeg's functions as this program calls them, each handing the call on to
// libjpeg loaded on first use. Only making an encyclopedia picture small needs
// it, so a process that makes none never loads it. The callers keep calling
// libjpeg's own interface, from its own header.
//
// Built on its own with hidden visibility (see src/Platform/CMakeLists.txt).

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "Platform/System/LoadedLibrary.hpp"

#include <optional>

namespace {

using ostrin::platform::foundIn;

struct JPEGFunctions {
  decltype(&jpeg_std_error) stdError = nullptr;
  decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
  decltype(&jpeg_CreateCompress) createCompress = nullptr;
  decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;
  decltype(&jpeg_destroy_compress) destroyCompress = nullptr;
  decltype(&jpeg_mem_src) memSrc = nullptr;
  decltype(&jpeg_save_markers) saveMarkers = nullptr;
  decltype(&jpeg_read_header) readHeader = nullptr;
  decltype(&jpeg_start_decompress) startDecompress = nullptr;
  decltype(&jpeg_read_scanlines) readScanlines = nullptr;
  decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
  decltype(&jpeg_mem_dest) memDest = nullptr;
  decltype(&jpeg_set_defaults) setDefaults = nullptr;
  decltype(&jpeg_set_quality) setQuality = nullptr;
  decltype(&jpeg_start_compress) startCompress = nullptr;
  decltype(&jpeg_write_scanlines) writeScanlines = nullptr;
  decltype(&jpeg_finish_compress) finishCompress = nullptr;
};

// Null when libjpeg cannot be loaded or lacks a function; then it stays so
// for the life of the process, and starting a reading or writing fails
// through the caller's own error exit, as libjpeg's failures do.
const JPEGFunctions* jpegFunctions() {
  static const std::optional<JPEGFunctions> loaded = []() -> std::optional<JPEGFunctions> {
    void* library = ostrin::platform::loadedLibrary(OSTRIN_JPEG_LIBRARY);
    if (library == nullptr) return std::nullopt;
    JPEGFunctions f;
    const bool complete =
        foundIn(library, "jpeg_std_error", f.stdError) &&
        foundIn(library, "jpeg_CreateDecompress", f.createDecompress) &&
        foundIn(library, "jpeg_CreateCompress", f.createCompress) &&
        foundIn(library, "jpeg_destroy_decompress", f.destroyDecompress) &&
        foundIn(library, "jpeg_destroy_compress", f.destroyCompress) && foundIn(library, "jpeg_mem_src", f.memSrc) &&
        foundIn(library, "jpeg_save_markers", f.saveMarkers) && foundIn(library, "jpeg_read_header", f.readHeader) &&
        foundIn(library, "jpeg_start_decompress", f.startDecompress) &&
        foundIn(library, "jpeg_read_scanlines", f.readScanlines) &&
        foundIn(library, "jpeg_finish_decompress", f.finishDecompress) &&
        foundIn(library, "jpeg_mem_dest", f.memDest) && foundIn(library, "jpeg_set_defaults", f.setDefaults) &&
        foundIn(library, "jpeg_set_quality", f.setQuality) &&
        foundIn(library, "jpeg_start_compress", f.startCompress) &&
        foundIn(library, "jpeg_write_scanlines", f.writeScanlines) &&
        foundIn(library, "jpeg_finish_compress", f.finishCompress);
    if (!complete) return std::nullopt;
    return f;
  }();
  return loaded ? &*loaded : nullptr;
}

// Without libjpeg, what starts a reading or writing fails as libjpeg fails:
// through the error exit the caller set, which does not return.
void jpegMissing(j_common_ptr info) {
  if (info->err != nullptr && info->err->error_exit != nullptr) info->err->error_exit(info);
}

}  // namespace

extern "C" {

// Without libjpeg the caller's manager is handed back as it is, to be given
// the caller's own error exit.
jpeg_error_mgr* jpeg_std_error(jpeg_error_mgr* manager) {
  const auto* f = jpegFunctions();
  return f != nullptr ? f->stdError(manager) : manager;
}

void jpeg_CreateDecompress(j_decompress_ptr info, int version, size_t size) {
  if (const auto* f = jpegFunctions()) return f->createDecompress(info, version, size);
  jpegMissing(reinterpret_cast<j_common_ptr>(info));
}

void jpeg_CreateCompress(j_compress_ptr info, int version, size_t size) {
  if (const auto* f = jpegFunctions()) return f->createCompress(info, version, size);
  jpegMissing(reinterpret_cast<j_common_ptr>(info));
}

// The functions below take a reading or writing that only a loaded libjpeg
// starts.

void jpeg_destroy_decompress(j_decompress_ptr info) {
  if (const auto* f = jpegFunctions()) f->destroyDecompress(info);
}

void jpeg_destroy_compress(j_compress_ptr info) {
  if (const auto* f = jpegFunctions()) f->destroyCompress(info);
}

void jpeg_mem_src(j_decompress_ptr info, const unsigned char* bytes, unsigned long size) {
  if (const auto* f = jpegFunctions()) f->memSrc(info, bytes, size);
}

void jpeg_save_markers(j_decompress_ptr info, int marker, unsigned int limit) {
  if (const auto* f = jpegFunctions()) f->saveMarkers(info, marker, limit);
}

int jpeg_read_header(j_decompress_ptr info, boolean requireImage) {
  const auto* f = jpegFunctions();
  return f != nullptr ? f->readHeader(info, requireImage) : JPEG_SUSPENDED;
}

boolean jpeg_start_decompress(j_decompress_ptr info) {
  const auto* f = jpegFunctions();
  return f != nullptr ? f->startDecompress(info) : FALSE;
}

JDIMENSION jpeg_read_scanlines(j_decompress_ptr info, JSAMPARRAY rows, JDIMENSION count) {
  const auto* f = jpegFunctions();
  return f != nullptr ? f->readScanlines(info, rows, count) : 0;
}

boolean jpeg_finish_decompress(j_decompress_ptr info) {
  const auto* f = jpegFunctions();
  return f != nullptr ? f->finishDecompress(info) : FALSE;
}

void jpeg_mem_dest(j_compress_ptr info, unsigned char** bytes, unsigned long* size) {
  if (const auto* f = jpegFunctions()) f->memDest(info, bytes, size);
}

void jpeg_set_defaults(j_compress_ptr info) {
  if (const auto* f = jpegFunctions()) f->setDefaults(info);
}

void jpeg_set_quality(j_compress_ptr info, int quality, boolean forceBaseline) {
  if (const auto* f = jpegFunctions()) f->setQuality(info, quality, forceBaseline);
}

void jpeg_start_compress(j_compress_ptr info, boolean writeAllTables) {
  if (const auto* f = jpegFunctions()) f->startCompress(info, writeAllTables);
}

JDIMENSION jpeg_write_scanlines(j_compress_ptr info, JSAMPARRAY rows, JDIMENSION count) {
  const auto* f = jpegFunctions();
  return f != nullptr ? f->writeScanlines(info, rows, count) : 0;
}

void jpeg_finish_compress(j_compress_ptr info) {
  if (const auto* f = jpegFunctions()) f->finishCompress(info);
}

}  // extern "C"
