#pragma once
// What the image reader found in one picture, scan or PDF: what it is, the
// text on it and, for receipts and invoices, the seller, the day and the
// total. Image records travel between the steps of a run as "images" records;
// their JSON keys are spelled with underscores.

#include "OstrinSpec/Runs/EarlierResult.hpp"
#include "OstrinSpec/Coding/Money.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct ImageRecord {
  enum class Kind { receipt, invoice, screenshot, scannedDocument, photo, other };

  std::string path;
  Kind kind = Kind::other;
  // Why it was taken for that kind, in words.
  std::string kindReason;
  // What the picture shows, as classification labels.
  std::vector<std::string> labels;
  // The lines of text read in the image.
  std::vector<std::string> lines;
  // The shop or company that issued a receipt or invoice.
  std::optional<std::string> merchant;
  // Year-month-day with four, two and two digits ("2026-10-01").
  std::optional<std::string> day;
  // The line the day was read from.
  std::optional<std::string> dayLine;
  std::optional<Money> total;
  // The line the total was read from.
  std::optional<std::string> totalLine;
  // One of categories().
  std::optional<std::string> category;
  // How the category was settled, in words.
  std::optional<std::string> categoryReason;
  // Another image that shows the same receipt.
  std::optional<std::string> duplicateOf;
  // Pages of a PDF or scanned document.
  std::optional<std::int64_t> pages;
  // The image names no currency; the total's is the Mac's.
  bool currencyFromMac = false;

  // The last component of path.
  std::string fileName() const;
  // A receipt or invoice with a total that is not a repeat of another image:
  // a total to count in expense totals.
  bool totalIsStated() const;

  // The expense categories, in order.
  static const std::vector<std::string>& categories();

  // The records that earlier steps handed on as "images" entries. Where two
  // steps looked at the same picture the later step's record wins; the
  // result runs from the oldest entry to the newest, and within one entry in
  // the reverse of its order. Items that do not decode are left out.
  static std::vector<ImageRecord> fromPayload(const std::vector<EarlierResult>& earlier);

  bool operator==(const ImageRecord&) const = default;
};

template <>
struct RawValues<ImageRecord::Kind> {
  static constexpr std::array<std::string_view, 6> texts{"receipt",          "invoice", "screenshot",
                                                         "scanned_document", "photo",   "other"};
};

// The ways receipts are grouped into totals.
enum class ReceiptGrouping { category, supplier, month };

template <>
struct RawValues<ReceiptGrouping> {
  static constexpr std::array<std::string_view, 3> texts{"category", "supplier", "month"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ImageRecord& value);
void decode(const Decoder& decoder, ImageRecord& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ImageRecord> {
  std::size_t operator()(const ostrin::ImageRecord& value) const noexcept;
};
