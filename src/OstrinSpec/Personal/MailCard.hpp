#pragma once
// The card of a mail or notes result: the messages found, the conversation
// read, the draft written, the message sent, or the note read, made or added
// to. Plain values with no wording or limits of their own: the sentences are
// made where the card is shown, the limits by the tools that fill it.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {

struct MailCard {
  struct Person {
    // May be empty.
    std::string name;
    std::string address;
    bool operator==(const Person&) const = default;
  };

  struct Message {
    Person from;
    std::vector<Person> to;
    Date date;
    // A short passage of the body, without a leading greeting.
    std::string excerpt;
    // The sentences that ask the reader for something, word for word.
    std::vector<std::string> asks;
    // Names of the attachments, in the message's order.
    std::vector<std::string> attachments;
    // A newsletter or a notification.
    bool isBulk = false;
    bool operator==(const Message&) const = default;
  };

  struct Thread {
    std::string subject;
    // The messages the card shows; may be fewer than count.
    std::vector<Message> messages;
    // How many messages the conversation holds.
    std::int64_t count = 0;

    // A thread whose count is never below the messages it shows; without a
    // count, the messages are the whole conversation.
    static Thread make(std::string subject, std::vector<Message> messages,
                       std::optional<std::int64_t> count = std::nullopt);

    bool operator==(const Thread&) const = default;
  };

  struct Attachment {
    std::string name;
    std::int64_t bytes = 0;
    bool operator==(const Attachment&) const = default;
  };

  // Where a draft ended up.
  struct Place {
    // Saved in Mail's Drafts mailbox, not sent.
    struct Drafts {
      bool operator==(const Drafts&) const = default;
    };
    // Written as a draft file (its text also put on the clipboard), not sent.
    struct File {
      // The draft file's path as the person is shown it.
      std::string path;
      bool operator==(const File&) const = default;
    };
    // Sent through Mail.
    struct Sent {
      Date date;
      bool operator==(const Sent&) const = default;
    };

    std::variant<Drafts, File, Sent> value;

    template <class Case>
    bool is() const {
      return std::holds_alternative<Case>(value);
    }
    template <class Case>
    const Case* as() const {
      return std::get_if<Case>(&value);
    }

    bool operator==(const Place&) const = default;
  };

  struct Draft {
    std::vector<Person> to;
    std::vector<Person> cc;
    std::string subject;
    std::string body;
    std::vector<Attachment> attachments;
    // For a reply, a label of the message answered.
    std::optional<std::string> inReplyTo;
    Place place;
    bool operator==(const Draft&) const = default;
  };

  struct Note {
    enum class Mark { made, added };

    // The note's first line.
    std::string title;
    std::string folder;
    // The lines under the title.
    std::vector<std::string> lines;
    // How many lines were just added at the end; 0 unless marked added.
    std::int64_t added = 0;
    // Absent when the note was only read.
    std::optional<Mark> mark;
    bool isShared = false;
    std::optional<Date> modified;
    bool operator==(const Note&) const = default;
  };

  // The cases of the card, each holding its one payload.
  struct ThreadsCard {
    std::vector<Thread> threads;
    bool operator==(const ThreadsCard&) const = default;
  };
  struct ThreadCard {
    Thread thread;
    bool operator==(const ThreadCard&) const = default;
  };
  struct DraftCard {
    Draft draft;
    bool operator==(const DraftCard&) const = default;
  };
  struct SentCard {
    Draft draft;
    bool operator==(const SentCard&) const = default;
  };
  struct NoteCard {
    Note note;
    bool operator==(const NoteCard&) const = default;
  };

  std::variant<ThreadsCard, ThreadCard, DraftCard, SentCard, NoteCard> value;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  bool operator==(const MailCard&) const = default;
};

template <>
struct RawValues<MailCard::Note::Mark> {
  static constexpr std::array<std::string_view, 2> texts{"made", "added"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const MailCard::Person& value);
void decode(const Decoder& decoder, MailCard::Person& value);
void encode(Encoder& encoder, const MailCard::Message& value);
void decode(const Decoder& decoder, MailCard::Message& value);
// Reading takes "count" as written, without the builder's rule.
void encode(Encoder& encoder, const MailCard::Thread& value);
void decode(const Decoder& decoder, MailCard::Thread& value);
void encode(Encoder& encoder, const MailCard::Attachment& value);
void decode(const Decoder& decoder, MailCard::Attachment& value);
void encode(Encoder& encoder, const MailCard::Place& value);
void decode(const Decoder& decoder, MailCard::Place& value);
void encode(Encoder& encoder, const MailCard::Draft& value);
void decode(const Decoder& decoder, MailCard::Draft& value);
void encode(Encoder& encoder, const MailCard::Note& value);
void decode(const Decoder& decoder, MailCard::Note& value);
void encode(Encoder& encoder, const MailCard& value);
void decode(const Decoder& decoder, MailCard& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::MailCard::Person> {
  std::size_t operator()(const ostrin::MailCard::Person& value) const noexcept;
};
template <>
struct std::hash<ostrin::MailCard::Message> {
  std::size_t operator()(const ostrin::MailCard::Message& value) const noexcept;
};
template <>
struct std::hash<ostrin::MailCard::Thread> {
  std::size_t operator()(const ostrin::MailCard::Thread& value) const noexcept;
};
template <>
struct std::hash<ostrin::MailCard::Attachment> {
  std::size_t operator()(const ostrin::MailCard::Attachment& value) const noexcept;
};
template <>
struct std::hash<ostrin::MailCard::Place> {
  std::size_t operator()(const ostrin::MailCard::Place& value) const noexcept;
};
template <>
struct std::hash<ostrin::MailCard::Draft> {
  std::size_t operator()(const ostrin::MailCard::Draft& value) const noexcept;
};
template <>
struct std::hash<ostrin::MailCard::Note> {
  std::size_t operator()(const ostrin::MailCard::Note& value) const noexcept;
};
template <>
struct std::hash<ostrin::MailCard> {
  std::size_t operator()(const ostrin::MailCard& value) const noexcept;
};
