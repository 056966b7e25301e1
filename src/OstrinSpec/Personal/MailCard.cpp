#include "OstrinSpec/Personal/MailCard.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>

namespace ostrin {

MailCard::Thread MailCard::Thread::make(std::string subject, std::vector<Message> messages,
                                        std::optional<std::int64_t> count) {
  const auto shown = static_cast<std::int64_t>(messages.size());
  return {std::move(subject), std::move(messages), std::max(count.value_or(shown), shown)};
}

void encode(Encoder& encoder, const MailCard::Person& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("address", value.address);
  });
}

void decode(const Decoder& decoder, MailCard::Person& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.address = o.get<std::string>("address");
}

void encode(Encoder& encoder, const MailCard::Message& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("from", value.from);
    o.field("to", value.to);
    o.field("date", value.date);
    o.field("excerpt", value.excerpt);
    o.field("asks", value.asks);
    o.field("attachments", value.attachments);
    o.field("isBulk", value.isBulk);
  });
}

void decode(const Decoder& decoder, MailCard::Message& value) {
  const auto o = decoder.object();
  value.from = o.get<MailCard::Person>("from");
  value.to = o.get<std::vector<MailCard::Person>>("to");
  value.date = o.get<Date>("date");
  value.excerpt = o.get<std::string>("excerpt");
  value.asks = o.get<std::vector<std::string>>("asks");
  value.attachments = o.get<std::vector<std::string>>("attachments");
  value.isBulk = o.get<bool>("isBulk");
}

void encode(Encoder& encoder, const MailCard::Thread& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("subject", value.subject);
    o.field("messages", value.messages);
    o.field("count", value.count);
  });
}

void decode(const Decoder& decoder, MailCard::Thread& value) {
  const auto o = decoder.object();
  value.subject = o.get<std::string>("subject");
  value.messages = o.get<std::vector<MailCard::Message>>("messages");
  value.count = o.get<std::int64_t>("count");
}

void encode(Encoder& encoder, const MailCard::Attachment& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("bytes", value.bytes);
  });
}

void decode(const Decoder& decoder, MailCard::Attachment& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.bytes = o.get<std::int64_t>("bytes");
}

void encode(Encoder& encoder, const MailCard::Place& value) {
  std::visit(
      [&](const auto& place) {
        using Case = std::decay_t<decltype(place)>;
        if constexpr (std::is_same_v<Case, MailCard::Place::Drafts>) {
          encoder.oneCase("drafts", [](ObjectEncoder&) {});
        } else if constexpr (std::is_same_v<Case, MailCard::Place::File>) {
          encoder.oneCase("file", [&](ObjectEncoder& o) { o.field("_0", place.path); });
        } else {
          encoder.oneCase("sent", [&](ObjectEncoder& o) { o.field("_0", place.date); });
        }
      },
      value.value);
}

void decode(const Decoder& decoder, MailCard::Place& value) {
  const auto [name, payload] = decoder.oneCase({"drafts", "file", "sent"});
  const auto o = payload.object();
  if (name == "drafts") {
    value.value = MailCard::Place::Drafts{};
  } else if (name == "file") {
    value.value = MailCard::Place::File{o.get<std::string>("_0")};
  } else {
    value.value = MailCard::Place::Sent{o.get<Date>("_0")};
  }
}

void encode(Encoder& encoder, const MailCard::Draft& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("to", value.to);
    o.field("cc", value.cc);
    o.field("subject", value.subject);
    o.field("body", value.body);
    o.field("attachments", value.attachments);
    o.field("inReplyTo", value.inReplyTo);
    o.field("place", value.place);
  });
}

void decode(const Decoder& decoder, MailCard::Draft& value) {
  const auto o = decoder.object();
  value.to = o.get<std::vector<MailCard::Person>>("to");
  value.cc = o.get<std::vector<MailCard::Person>>("cc");
  value.subject = o.get<std::string>("subject");
  value.body = o.get<std::string>("body");
  value.attachments = o.get<std::vector<MailCard::Attachment>>("attachments");
  value.inReplyTo = o.get<std::optional<std::string>>("inReplyTo");
  value.place = o.get<MailCard::Place>("place");
}

void encode(Encoder& encoder, const MailCard::Note& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("folder", value.folder);
    o.field("lines", value.lines);
    o.field("added", value.added);
    o.field("mark", value.mark);
    o.field("isShared", value.isShared);
    o.field("modified", value.modified);
  });
}

void decode(const Decoder& decoder, MailCard::Note& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.folder = o.get<std::string>("folder");
  value.lines = o.get<std::vector<std::string>>("lines");
  value.added = o.get<std::int64_t>("added");
  value.mark = o.get<std::optional<MailCard::Note::Mark>>("mark");
  value.isShared = o.get<bool>("isShared");
  value.modified = o.get<std::optional<Date>>("modified");
}

void encode(Encoder& encoder, const MailCard& value) {
  std::visit(
      [&](const auto& card) {
        using Case = std::decay_t<decltype(card)>;
        if constexpr (std::is_same_v<Case, MailCard::ThreadsCard>) {
          encoder.oneCase("threads", [&](ObjectEncoder& o) { o.field("_0", card.threads); });
        } else if constexpr (std::is_same_v<Case, MailCard::ThreadCard>) {
          encoder.oneCase("thread", [&](ObjectEncoder& o) { o.field("_0", card.thread); });
        } else if constexpr (std::is_same_v<Case, MailCard::DraftCard>) {
          encoder.oneCase("draft", [&](ObjectEncoder& o) { o.field("_0", card.draft); });
        } else if constexpr (std::is_same_v<Case, MailCard::SentCard>) {
          encoder.oneCase("sent", [&](ObjectEncoder& o) { o.field("_0", card.draft); });
        } else {
          encoder.oneCase("note", [&](ObjectEncoder& o) { o.field("_0", card.note); });
        }
      },
      value.value);
}

void decode(const Decoder& decoder, MailCard& value) {
  const auto [name, payload] = decoder.oneCase({"threads", "thread", "draft", "sent", "note"});
  const auto o = payload.object();
  if (name == "threads") {
    value.value = MailCard::ThreadsCard{o.get<std::vector<MailCard::Thread>>("_0")};
  } else if (name == "thread") {
    value.value = MailCard::ThreadCard{o.get<MailCard::Thread>("_0")};
  } else if (name == "draft") {
    value.value = MailCard::DraftCard{o.get<MailCard::Draft>("_0")};
  } else if (name == "sent") {
    value.value = MailCard::SentCard{o.get<MailCard::Draft>("_0")};
  } else {
    value.value = MailCard::NoteCard{o.get<MailCard::Note>("_0")};
  }
}

}  // namespace ostrin

std::size_t std::hash<ostrin::MailCard::Person>::operator()(const ostrin::MailCard::Person& value) const noexcept {
  return ostrin::hashFields(value.name, value.address);
}

std::size_t std::hash<ostrin::MailCard::Message>::operator()(const ostrin::MailCard::Message& value) const noexcept {
  return ostrin::hashFields(value.from, value.to, value.date, value.excerpt, value.asks, value.attachments,
                            value.isBulk);
}

std::size_t std::hash<ostrin::MailCard::Thread>::operator()(const ostrin::MailCard::Thread& value) const noexcept {
  return ostrin::hashFields(value.subject, value.messages, value.count);
}

std::size_t std::hash<ostrin::MailCard::Attachment>::operator()(
    const ostrin::MailCard::Attachment& value) const noexcept {
  return ostrin::hashFields(value.name, value.bytes);
}

std::size_t std::hash<ostrin::MailCard::Place>::operator()(const ostrin::MailCard::Place& value) const noexcept {
  const std::size_t payload = std::visit(
      [](const auto& place) -> std::size_t {
        using Case = std::decay_t<decltype(place)>;
        if constexpr (std::is_same_v<Case, ostrin::MailCard::Place::Drafts>) {
          return 0;
        } else if constexpr (std::is_same_v<Case, ostrin::MailCard::Place::File>) {
          return ostrin::hashFields(place.path);
        } else {
          return ostrin::hashFields(place.date);
        }
      },
      value.value);
  return ostrin::hashFields(value.value.index(), payload);
}

std::size_t std::hash<ostrin::MailCard::Draft>::operator()(const ostrin::MailCard::Draft& value) const noexcept {
  return ostrin::hashFields(value.to, value.cc, value.subject, value.body, value.attachments, value.inReplyTo,
                            value.place);
}

std::size_t std::hash<ostrin::MailCard::Note>::operator()(const ostrin::MailCard::Note& value) const noexcept {
  return ostrin::hashFields(value.title, value.folder, value.lines, value.added, value.mark, value.isShared,
                            value.modified);
}

std::size_t std::hash<ostrin::MailCard>::operator()(const ostrin::MailCard& value) const noexcept {
  const std::size_t payload = std::visit(
      [](const auto& card) -> std::size_t {
        using Case = std::decay_t<decltype(card)>;
        if constexpr (std::is_same_v<Case, ostrin::MailCard::ThreadsCard>) {
          return ostrin::hashFields(card.threads);
        } else if constexpr (std::is_same_v<Case, ostrin::MailCard::ThreadCard>) {
          return ostrin::hashFields(card.thread);
        } else if constexpr (std::is_same_v<Case, ostrin::MailCard::NoteCard>) {
          return ostrin::hashFields(card.note);
        } else {
          return ostrin::hashFields(card.draft);
        }
      },
      value.value);
  return ostrin::hashFields(value.value.index(), payload);
}
