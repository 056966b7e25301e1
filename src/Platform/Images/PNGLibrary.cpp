// libpng's functions as this program calls them, each handing the call on to
// libpng loaded on first use. Only making an encyclopedia picture small needs
// it, so a process that makes none never loads it. The callers keep calling
// libpng's own interface, from its own header.
//
// Built on its own with hidden visibility (see src/Platform/CMakeLists.txt).

#include <png.h>

#include "Platform/System/LoadedLibrary.hpp"

#include <cstdlib>
#include <optional>

namespace {

using ostrin::platform::foundIn;

struct PNGFunctions {
  decltype(&png_create_read_struct) createReadStruct = nullptr;
  decltype(&png_create_write_struct) createWriteStruct = nullptr;
  decltype(&png_create_info_struct) createInfoStruct = nullptr;
  decltype(&png_destroy_read_struct) destroyReadStruct = nullptr;
  decltype(&png_destroy_write_struct) destroyWriteStruct = nullptr;
  decltype(&png_set_longjmp_fn) setLongjmpFn = nullptr;
  decltype(&png_longjmp) longjmp = nullptr;
  decltype(&png_error) error = nullptr;
  decltype(&png_get_io_ptr) getIoPtr = nullptr;
  decltype(&png_set_read_fn) setReadFn = nullptr;
  decltype(&png_set_write_fn) setWriteFn = nullptr;
  decltype(&png_read_info) readInfo = nullptr;
  decltype(&png_get_image_width) getImageWidth = nullptr;
  decltype(&png_get_image_height) getImageHeight = nullptr;
  decltype(&png_set_expand) setExpand = nullptr;
  decltype(&png_set_strip_16) setStrip16 = nullptr;
  decltype(&png_set_gray_to_rgb) setGrayToRgb = nullptr;
  decltype(&png_set_filler) setFiller = nullptr;
  decltype(&png_set_interlace_handling) setInterlaceHandling = nullptr;
  decltype(&png_read_update_info) readUpdateInfo = nullptr;
  decltype(&png_get_rowbytes) getRowbytes = nullptr;
  decltype(&png_get_eXIf_1) getExif1 = nullptr;
  decltype(&png_read_row) readRow = nullptr;
  decltype(&png_read_image) readImage = nullptr;
  decltype(&png_set_IHDR) setIHDR = nullptr;
  decltype(&png_write_info) writeInfo = nullptr;
  decltype(&png_write_row) writeRow = nullptr;
  decltype(&png_write_end) writeEnd = nullptr;
};

// Null when libpng cannot be loaded or lacks a function; then it stays so for
// the life of the process, and no reading or writing can be started, as when
// there is no memory for one.
const PNGFunctions* pngFunctions() {
  static const std::optional<PNGFunctions> loaded = []() -> std::optional<PNGFunctions> {
    void* library = ostrin::platform::loadedLibrary(OSTRIN_PNG_LIBRARY);
    if (library == nullptr) return std::nullopt;
    PNGFunctions f;
    const bool complete =
        foundIn(library, "png_create_read_struct", f.createReadStruct) &&
        foundIn(library, "png_create_write_struct", f.createWriteStruct) &&
        foundIn(library, "png_create_info_struct", f.createInfoStruct) &&
        foundIn(library, "png_destroy_read_struct", f.destroyReadStruct) &&
        foundIn(library, "png_destroy_write_struct", f.destroyWriteStruct) &&
        foundIn(library, "png_set_longjmp_fn", f.setLongjmpFn) && foundIn(library, "png_longjmp", f.longjmp) &&
        foundIn(library, "png_error", f.error) && foundIn(library, "png_get_io_ptr", f.getIoPtr) &&
        foundIn(library, "png_set_read_fn", f.setReadFn) && foundIn(library, "png_set_write_fn", f.setWriteFn) &&
        foundIn(library, "png_read_info", f.readInfo) && foundIn(library, "png_get_image_width", f.getImageWidth) &&
        foundIn(library, "png_get_image_height", f.getImageHeight) && foundIn(library, "png_set_expand", f.setExpand) &&
        foundIn(library, "png_set_strip_16", f.setStrip16) && foundIn(library, "png_set_gray_to_rgb", f.setGrayToRgb) &&
        foundIn(library, "png_set_filler", f.setFiller) &&
        foundIn(library, "png_set_interlace_handling", f.setInterlaceHandling) &&
        foundIn(library, "png_read_update_info", f.readUpdateInfo) &&
        foundIn(library, "png_get_rowbytes", f.getRowbytes) && foundIn(library, "png_get_eXIf_1", f.getExif1) &&
        foundIn(library, "png_read_row", f.readRow) && foundIn(library, "png_read_image", f.readImage) &&
        foundIn(library, "png_set_IHDR", f.setIHDR) && foundIn(library, "png_write_info", f.writeInfo) &&
        foundIn(library, "png_write_row", f.writeRow) && foundIn(library, "png_write_end", f.writeEnd);
    if (!complete) return std::nullopt;
    return f;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

extern "C" {

png_structp png_create_read_struct(png_const_charp version, png_voidp errorData, png_error_ptr onError,
                                   png_error_ptr onWarning) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->createReadStruct(version, errorData, onError, onWarning) : nullptr;
}

png_structp png_create_write_struct(png_const_charp version, png_voidp errorData, png_error_ptr onError,
                                    png_error_ptr onWarning) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->createWriteStruct(version, errorData, onError, onWarning) : nullptr;
}

// Destroying nothing is nothing to do, as in libpng itself.
void png_destroy_read_struct(png_structpp png, png_infopp info, png_infopp endInfo) {
  if (const auto* f = pngFunctions()) f->destroyReadStruct(png, info, endInfo);
}

void png_destroy_write_struct(png_structpp png, png_infopp info) {
  if (const auto* f = pngFunctions()) f->destroyWriteStruct(png, info);
}

// The functions below take a reading or writing, which only a loaded libpng
// gives.

png_infop png_create_info_struct(png_const_structrp png) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->createInfoStruct(png) : nullptr;
}

jmp_buf* png_set_longjmp_fn(png_structrp png, png_longjmp_ptr jump, size_t size) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->setLongjmpFn(png, jump, size) : nullptr;
}

// libpng's own never return; without libpng there is no reading or writing
// to leave.
void png_longjmp(png_const_structrp png, int value) {
  if (const auto* f = pngFunctions()) f->longjmp(png, value);
  std::abort();
}

void png_error(png_const_structrp png, png_const_charp message) {
  if (const auto* f = pngFunctions()) f->error(png, message);
  std::abort();
}

png_voidp png_get_io_ptr(png_const_structrp png) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->getIoPtr(png) : nullptr;
}

void png_set_read_fn(png_structrp png, png_voidp data, png_rw_ptr read) {
  if (const auto* f = pngFunctions()) f->setReadFn(png, data, read);
}

void png_set_write_fn(png_structrp png, png_voidp data, png_rw_ptr write, png_flush_ptr flush) {
  if (const auto* f = pngFunctions()) f->setWriteFn(png, data, write, flush);
}

void png_read_info(png_structrp png, png_inforp info) {
  if (const auto* f = pngFunctions()) f->readInfo(png, info);
}

png_uint_32 png_get_image_width(png_const_structrp png, png_const_inforp info) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->getImageWidth(png, info) : 0;
}

png_uint_32 png_get_image_height(png_const_structrp png, png_const_inforp info) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->getImageHeight(png, info) : 0;
}

void png_set_expand(png_structrp png) {
  if (const auto* f = pngFunctions()) f->setExpand(png);
}

void png_set_strip_16(png_structrp png) {
  if (const auto* f = pngFunctions()) f->setStrip16(png);
}

void png_set_gray_to_rgb(png_structrp png) {
  if (const auto* f = pngFunctions()) f->setGrayToRgb(png);
}

void png_set_filler(png_structrp png, png_uint_32 filler, int flags) {
  if (const auto* f = pngFunctions()) f->setFiller(png, filler, flags);
}

int png_set_interlace_handling(png_structrp png) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->setInterlaceHandling(png) : 0;
}

void png_read_update_info(png_structrp png, png_inforp info) {
  if (const auto* f = pngFunctions()) f->readUpdateInfo(png, info);
}

size_t png_get_rowbytes(png_const_structrp png, png_const_inforp info) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->getRowbytes(png, info) : 0;
}

png_uint_32 png_get_eXIf_1(png_const_structrp png, png_const_inforp info, png_uint_32* size, png_bytep* exif) {
  const auto* f = pngFunctions();
  return f != nullptr ? f->getExif1(png, info, size, exif) : 0;
}

void png_read_row(png_structrp png, png_bytep row, png_bytep display) {
  if (const auto* f = pngFunctions()) f->readRow(png, row, display);
}

void png_read_image(png_structrp png, png_bytepp rows) {
  if (const auto* f = pngFunctions()) f->readImage(png, rows);
}

void png_set_IHDR(png_const_structrp png, png_inforp info, png_uint_32 width, png_uint_32 height, int bitDepth,
                  int colorType, int interlace, int compression, int filter) {
  if (const auto* f = pngFunctions()) {
    f->setIHDR(png, info, width, height, bitDepth, colorType, interlace, compression, filter);
  }
}

void png_write_info(png_structrp png, png_const_inforp info) {
  if (const auto* f = pngFunctions()) f->writeInfo(png, info);
}

void png_write_row(png_structrp png, png_const_bytep row) {
  if (const auto* f = pngFunctions()) f->writeRow(png, row);
}

void png_write_end(png_structrp png, png_inforp info) {
  if (const auto* f = pngFunctions()) f->writeEnd(png, info);
}

}  // extern "C"
