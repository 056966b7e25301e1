#include "OstrinSpec/Documents/ImageRecord.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>
#include <set>

namespace ostrin {

std::string ImageRecord::fileName() const {
  std::string_view rest = path;
  while (rest.size() > 1 && rest.ends_with('/')) rest.remove_suffix(1);
  const auto slash = rest.rfind('/');
  if (slash == std::string_view::npos || rest.size() == 1) return std::string(rest);
  return std::string(rest.substr(slash + 1));
}

bool ImageRecord::totalIsStated() const {
  return (kind == Kind::receipt || kind == Kind::invoice) && total.has_value() && !duplicateOf.has_value();
}

const std::vector<std::string>& ImageRecord::categories() {
  static const std::vector<std::string> all{"meals", "travel", "accommodation", "office", "software", "other"};
  return all;
}

std::vector<ImageRecord> ImageRecord::fromPayload(const std::vector<EarlierResult>& earlier) {
  const auto entries = EarlierResult::recordsOfKind("images", earlier);
  std::vector<ImageRecord> kept;
  std::set<std::string, std::less<>> seen;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    for (const auto& item : entry->first.items) {
      try {
        ImageRecord record = decoded<ImageRecord>(item);
        if (seen.insert(record.path).second) kept.push_back(std::move(record));
      } catch (const CodingError&) {
        // An item that is not an image record is passed over.
      }
    }
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

void encode(Encoder& encoder, const ImageRecord& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("path", value.path);
    o.field("kind", value.kind);
    o.field("kind_reason", value.kindReason);
    o.field("labels", value.labels);
    o.field("lines", value.lines);
    o.field("merchant", value.merchant);
    o.field("day", value.day);
    o.field("day_line", value.dayLine);
    if (value.total) {
      o.field("total", value.total->plainAmount());
      o.field("currency", value.total->currency);
    }
    o.field("total_line", value.totalLine);
    o.field("category", value.category);
    o.field("category_reason", value.categoryReason);
    o.field("duplicate_of", value.duplicateOf);
    o.field("pages", value.pages);
    if (value.currencyFromMac) o.field("currency_from_mac", true);
  });
}

void decode(const Decoder& decoder, ImageRecord& value) {
  const auto o = decoder.object();
  value.path = o.get<std::string>("path");
  value.kind = o.get<ImageRecord::Kind>("kind");
  value.kindReason = o.getOr<std::string>("kind_reason", "");
  value.labels = o.getOr<std::vector<std::string>>("labels", {});
  value.lines = o.getOr<std::vector<std::string>>("lines", {});
  value.merchant = o.get<std::optional<std::string>>("merchant");
  value.day = o.get<std::optional<std::string>>("day");
  value.dayLine = o.get<std::optional<std::string>>("day_line");
  value.total.reset();
  if (o.has("total") && !o.at("total").isNull()) {
    const Decoder total = o.at("total");
    const std::string& text = total.string();
    const auto amount = Money::decimal(text);
    if (!amount) throw CodingError(text + " is not an amount written plainly", total.path());
    value.total = Money(*amount, o.getOr<std::string>("currency", ""));
  }
  value.totalLine = o.get<std::optional<std::string>>("total_line");
  value.category = o.get<std::optional<std::string>>("category");
  value.categoryReason = o.get<std::optional<std::string>>("category_reason");
  value.duplicateOf = o.get<std::optional<std::string>>("duplicate_of");
  value.pages = o.get<std::optional<std::int64_t>>("pages");
  value.currencyFromMac = o.getOr<bool>("currency_from_mac", false);
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ImageRecord>::operator()(const ostrin::ImageRecord& value) const noexcept {
  return ostrin::hashFields(value.path, value.kind, value.kindReason, value.labels, value.lines, value.merchant,
                            value.day, value.dayLine, value.total, value.totalLine, value.category,
                            value.categoryReason, value.duplicateOf, value.pages, value.currencyFromMac);
}
