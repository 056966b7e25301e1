#include "OstrinEngine/Reader/ReadTask.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

namespace ostrin::engine {

bool ItemWords::isSpecific() const {
  if (!selection.kinds.empty() || !selection.extensions.empty() || !selection.exactNames.empty() ||
      !selection.mentions.empty() || selection.date || selection.copiesOf) {
    return true;
  }
  return unknown.size() < selection.names.size();
}

std::optional<ReadTask::Act> ReadTask::named(std::string_view text) {
  return fromString<Act>(text);
}

bool ReadTask::changesFiles(Act act) {
  switch (act) {
    case Act::move:
    case Act::copy:
    case Act::setAside:
    case Act::rename:
    case Act::makeFolder:
    case Act::write:
      return true;
    case Act::summarize:
    case Act::compare:
    case Act::find:
    case Act::answer:
      return false;
  }
  return false;
}

bool ReadTask::needsDestination() const {
  return (act == Act::move || act == Act::copy) && !destination;
}

void encode(Encoder& encoder, const ItemWords& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("phrase", value.phrase);
    o.field("selection", value.selection);
    o.field("placeFromContext", value.placeFromContext);
    o.field("count", value.count);
    o.field("countIsTotal", value.countIsTotal);
    o.field("askedLeave", value.askedLeave);
    o.field("askedText", value.askedText);
    o.field("singular", value.singular);
    o.field("refersBack", value.refersBack);
    o.field("others", value.others);
    o.field("copies", value.copies);
    o.field("unknown", value.unknown);
    o.field("label", value.label);
    o.field("kept", value.kept);
    o.field("keptWithin", value.keptWithin);
  });
}

void encode(Encoder& encoder, const Destination& value) {
  if (value.is<Destination::Folder>()) {
    encoder.oneCase("folder", [&](ObjectEncoder& o) { o.field("_0", value.as<Destination::Folder>().path); });
  } else if (value.is<Destination::NewFolder>()) {
    const auto& made = value.as<Destination::NewFolder>();
    encoder.oneCase("newFolder", [&](ObjectEncoder& o) {
      o.field("name", made.name);
      o.field("parent", made.parent);
    });
  } else {
    encoder.oneCase("previous", [](ObjectEncoder&) {});
  }
}

void encode(Encoder& encoder, const Output& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("parent", value.parent);
  });
}

void encode(Encoder& encoder, const FilesQuestion& value) {
  static constexpr std::array<std::string_view, 7> names{"count",  "largest", "smallest", "newest",
                                                         "oldest", "list",    "content"};
  encoder.oneCase(names[value.value.index()], [&](ObjectEncoder& o) {
    if (value.is<FilesQuestion::Content>()) o.field("_0", value.as<FilesQuestion::Content>().text);
  });
}

void encode(Encoder& encoder, const ReadTask& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("act", value.act);
    o.field("actSource", value.actSource);
    o.field("words", value.words);
    o.field("items", value.items);
    o.field("destination", value.destination);
    o.field("newName", value.newName);
    o.field("folders", value.folders);
    o.field("folderPlace", value.folderPlace);
    o.field("output", value.output);
    o.field("text", value.text);
    o.field("listsItems", value.listsItems);
    o.field("question", value.question);
  });
}

}  // namespace ostrin::engine
