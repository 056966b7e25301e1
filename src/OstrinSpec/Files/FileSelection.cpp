#include "OstrinSpec/Files/FileSelection.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>

namespace ostrin {
namespace {

using Pick = FileSelection::Pick;

// The case names in the order of the variant's alternatives.
constexpr std::array<std::string_view, 7> pickNames{"all",      "newest",       "oldest",      "largest",
                                                    "smallest", "allButNewest", "allButOldest"};

// The count of every case but all.
std::optional<std::int64_t> countOf(const Pick& value) {
  return std::visit(
      [](const auto& pick) -> std::optional<std::int64_t> {
        if constexpr (std::is_same_v<std::decay_t<decltype(pick)>, Pick::All>) {
          return std::nullopt;
        } else {
          return pick.count;
        }
      },
      value.pick);
}

template <class Case>
Pick counted(const ObjectDecoder& payload) {
  return Pick{Case{payload.get<std::int64_t>("_0")}};
}

template <class T>
void appendMissing(std::vector<T>& list, const std::vector<T>& given) {
  for (const T& element : given)
    if (std::find(list.begin(), list.end(), element) == list.end()) list.push_back(element);
}

template <class T>
std::vector<T> without(const std::vector<T>& list, const std::vector<T>& other) {
  std::vector<T> kept;
  for (const T& element : list)
    if (std::find(other.begin(), other.end(), element) == other.end()) kept.push_back(element);
  return kept;
}

}  // namespace

void FileSelection::Leave::formUnion(const std::vector<Kind>& kinds, const std::vector<std::string>& extensions,
                                     const std::vector<std::string>& names, const std::vector<std::string>& paths) {
  appendMissing(this->kinds, kinds);
  appendMissing(this->extensions, extensions);
  appendMissing(this->names, names);
  appendMissing(this->paths, paths);
}

FileSelection::Leave FileSelection::Leave::subtracting(const Leave& other) const {
  return Leave{without(kinds, other.kinds), without(extensions, other.extensions), without(names, other.names),
               without(paths, other.paths)};
}

bool FileSelection::narrows() const {
  return !kinds.empty() || !extensions.empty() || !names.empty() || !exactNames.empty() || !mentions.empty() ||
         !among.empty() || copiesOf.has_value() || date.has_value();
}

void encode(Encoder& encoder, const FileSelection::DateLimit& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("since", value.since);
    o.field("before", value.before);
    o.field("field", value.field);
    o.field("phrase", value.phrase);
  });
}

void decode(const Decoder& decoder, FileSelection::DateLimit& value) {
  const auto o = decoder.object();
  value.since = o.get<std::optional<Date>>("since");
  value.before = o.get<std::optional<Date>>("before");
  value.field = o.get<FileSelection::DateField>("field");
  value.phrase = o.get<std::string>("phrase");
}

void encode(Encoder& encoder, const Pick& value) {
  const std::string_view name = pickNames[value.pick.index()];
  const auto count = countOf(value);
  encoder.oneCase(name, [&](ObjectEncoder& o) {
    if (count) o.field("_0", *count);
  });
}

void decode(const Decoder& decoder, Pick& value) {
  const auto [name, payload] =
      decoder.oneCase({"all", "newest", "oldest", "largest", "smallest", "allButNewest", "allButOldest"});
  const auto o = payload.object();
  if (name == "all") {
    value = Pick{Pick::All{}};
  } else if (name == "newest") {
    value = counted<Pick::Newest>(o);
  } else if (name == "oldest") {
    value = counted<Pick::Oldest>(o);
  } else if (name == "largest") {
    value = counted<Pick::Largest>(o);
  } else if (name == "smallest") {
    value = counted<Pick::Smallest>(o);
  } else if (name == "allButNewest") {
    value = counted<Pick::AllButNewest>(o);
  } else {
    value = counted<Pick::AllButOldest>(o);
  }
}

void encode(Encoder& encoder, const FileSelection::Leave& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("kinds", value.kinds);
    o.field("extensions", value.extensions);
    o.field("names", value.names);
    o.field("paths", value.paths);
  });
}

void decode(const Decoder& decoder, FileSelection::Leave& value) {
  const auto o = decoder.object();
  value.kinds = o.get<std::vector<FileSelection::Kind>>("kinds");
  value.extensions = o.get<std::vector<std::string>>("extensions");
  value.names = o.get<std::vector<std::string>>("names");
  value.paths = o.getOr<std::vector<std::string>>("paths", {});
}

void encode(Encoder& encoder, const FileSelection& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("places", value.places);
    o.field("deep", value.deep);
    o.field("kinds", value.kinds);
    o.field("extensions", value.extensions);
    o.field("names", value.names);
    o.field("exactNames", value.exactNames);
    o.field("mentions", value.mentions);
    o.field("date", value.date);
    o.field("copiesOf", value.copiesOf);
    o.field("leave", value.leave);
    o.field("pick", value.pick);
    o.field("among", value.among);
    o.field("withFolders", value.withFolders);
  });
}

void decode(const Decoder& decoder, FileSelection& value) {
  const auto o = decoder.object();
  value.places = o.get<std::vector<std::string>>("places");
  value.deep = o.get<bool>("deep");
  value.kinds = o.get<std::vector<FileSelection::Kind>>("kinds");
  value.extensions = o.get<std::vector<std::string>>("extensions");
  value.names = o.get<std::vector<std::string>>("names");
  value.exactNames = o.get<std::vector<std::string>>("exactNames");
  value.mentions = o.get<std::vector<std::string>>("mentions");
  value.date = o.get<std::optional<FileSelection::DateLimit>>("date");
  value.copiesOf = o.get<std::optional<std::string>>("copiesOf");
  value.leave = o.get<FileSelection::Leave>("leave");
  value.pick = o.get<Pick>("pick");
  value.among = o.get<std::vector<std::string>>("among");
  value.withFolders = o.get<bool>("withFolders");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::FileSelection::DateLimit>::operator()(
    const ostrin::FileSelection::DateLimit& value) const noexcept {
  return ostrin::hashFields(value.since, value.before, value.field, value.phrase);
}

std::size_t std::hash<ostrin::FileSelection::Pick>::operator()(
    const ostrin::FileSelection::Pick& value) const noexcept {
  return ostrin::hashFields(value.pick.index(), ostrin::countOf(value));
}

std::size_t std::hash<ostrin::FileSelection::Leave>::operator()(
    const ostrin::FileSelection::Leave& value) const noexcept {
  return ostrin::hashFields(value.kinds, value.extensions, value.names, value.paths);
}

std::size_t std::hash<ostrin::FileSelection>::operator()(const ostrin::FileSelection& value) const noexcept {
  return ostrin::hashFields(value.places, value.deep, value.kinds, value.extensions, value.names, value.exactNames,
                            value.mentions, value.date, value.copiesOf, value.leave, value.pick, value.among,
                            value.withFolders);
}
