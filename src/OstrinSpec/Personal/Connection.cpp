#include "OstrinSpec/Personal/Connection.hpp"

namespace ostrin {

std::string title(Connection connection) {
  switch (connection) {
    case Connection::calendar: return "Calendar";
    case Connection::reminders: return "Reminders";
    case Connection::contacts: return "Contacts";
    case Connection::photos: return "Photos";
    case Connection::mail: return "Mail";
    case Connection::notes: return "Notes";
  }
  return {};
}

std::string objectPhrase(Connection connection) {
  switch (connection) {
    case Connection::calendar: return "your calendar";
    case Connection::reminders: return "your reminders";
    case Connection::contacts: return "your contacts";
    case Connection::photos: return "your photos";
    case Connection::mail: return "Mail";
    case Connection::notes: return "Notes";
  }
  return {};
}

std::string settingsPath(Connection connection) {
  switch (connection) {
    case Connection::calendar: return "Privacy & Security, then Calendars";
    case Connection::reminders: return "Privacy & Security, then Reminders";
    case Connection::contacts: return "Privacy & Security, then Contacts";
    case Connection::photos: return "Privacy & Security, then Photos";
    case Connection::mail: return "Privacy & Security, then Automation, and turn on Mail under Ostrin";
    case Connection::notes: return "Privacy & Security, then Automation, and turn on Notes under Ostrin";
  }
  return {};
}

std::string appBundleID(Connection connection) {
  switch (connection) {
    case Connection::calendar: return "com.apple.iCal";
    case Connection::reminders: return "com.apple.reminders";
    case Connection::contacts: return "com.apple.AddressBook";
    case Connection::photos: return "com.apple.Photos";
    case Connection::mail: return "com.apple.mail";
    case Connection::notes: return "com.apple.Notes";
  }
  return {};
}

std::string explanation(Connection connection) {
  switch (connection) {
    case Connection::calendar:
      return "Ostrin reads your calendar to find free time and to make the changes you ask for. It shows you every "
             "change first.";
    case Connection::reminders:
      return "Ostrin reads and adds reminders when you ask it to. It shows you every change first.";
    case Connection::contacts: return "Ostrin looks people up in your contacts to know who you mean.";
    case Connection::photos:
      return "Ostrin looks through your photos on this Mac to find the ones you ask for, and makes albums only when "
             "you ask.";
    case Connection::mail:
      return "Ostrin reads the messages you point it to and writes drafts in Mail. It sends nothing without your yes.";
    case Connection::notes: return "Ostrin reads the notes you name and adds to them or makes new ones in Notes.";
  }
  return {};
}

std::string connectTitle(Connection connection) {
  return "Connect " + title(connection);
}

std::string refusedText(Connection connection) {
  return "Ostrin isn't allowed to use " + objectPhrase(connection) +
         ". To allow it later, open System Settings, then " + settingsPath(connection) + ".";
}

std::string privacyPaneAddress(Connection connection) {
  std::string address = "x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?";
  switch (connection) {
    case Connection::calendar: return address + "Privacy_Calendars";
    case Connection::reminders: return address + "Privacy_Reminders";
    case Connection::contacts: return address + "Privacy_Contacts";
    case Connection::photos: return address + "Privacy_Photos";
    // Mail and Notes are reached through Apple Events, so they share the Automation pane.
    case Connection::mail:
    case Connection::notes: return address + "Privacy_Automation";
  }
  return address;
}

std::string needsPermissionSentence(std::string_view purpose) {
  return "Ostrin needs your permission to " + std::string(purpose) + ".";
}

std::string title(KnowledgeSource source) {
  switch (source) {
    case KnowledgeSource::files: return "Files";
    case KnowledgeSource::images: return "Text in pictures";
    case KnowledgeSource::calendar: return "Calendar";
    case KnowledgeSource::reminders: return "Reminders";
    case KnowledgeSource::contacts: return "Contacts";
    case KnowledgeSource::mail: return "Mail";
    case KnowledgeSource::notes: return "Notes";
    case KnowledgeSource::photos: return "Photos";
  }
  return {};
}

std::string symbolName(KnowledgeSource source) {
  switch (source) {
    case KnowledgeSource::files: return "doc.text";
    case KnowledgeSource::images: return "text.viewfinder";
    case KnowledgeSource::calendar: return "calendar";
    case KnowledgeSource::reminders: return "checklist";
    case KnowledgeSource::contacts: return "person.crop.circle";
    case KnowledgeSource::mail: return "envelope";
    case KnowledgeSource::notes: return "note.text";
    case KnowledgeSource::photos: return "photo.on.rectangle";
  }
  return {};
}

std::string summary(KnowledgeSource source) {
  switch (source) {
    case KnowledgeSource::files: return "The words in your documents: PDF, Word, RTF, plain text and Markdown.";
    case KnowledgeSource::images: return "The words in your pictures and scans, read on this Mac.";
    case KnowledgeSource::calendar:
      return "Your events from three months back to three months ahead, with who is in them.";
    case KnowledgeSource::reminders: return "Your reminders and when they are due.";
    case KnowledgeSource::contacts: return "The names, companies and addresses on your cards.";
    case KnowledgeSource::mail:
      return "Your messages from the last 90 days in Inbox and Sent, without their attachments.";
    case KnowledgeSource::notes: return "Your notes, except locked ones. A shared note is quoted only by its name.";
    case KnowledgeSource::photos:
      return "What's in your photos, seen on this Mac: scenes, things and colors, with each photo's date.";
  }
  return {};
}

std::optional<Connection> connection(KnowledgeSource source) {
  switch (source) {
    case KnowledgeSource::files:
    case KnowledgeSource::images: return std::nullopt;
    case KnowledgeSource::calendar: return Connection::calendar;
    case KnowledgeSource::reminders: return Connection::reminders;
    case KnowledgeSource::contacts: return Connection::contacts;
    case KnowledgeSource::mail: return Connection::mail;
    case KnowledgeSource::notes: return Connection::notes;
    case KnowledgeSource::photos: return Connection::photos;
  }
  return std::nullopt;
}

const std::vector<KnowledgeSource>& passageSources() {
  static const std::vector<KnowledgeSource> sources{
      KnowledgeSource::files,    KnowledgeSource::images, KnowledgeSource::calendar, KnowledgeSource::reminders,
      KnowledgeSource::contacts, KnowledgeSource::mail,   KnowledgeSource::notes};
  return sources;
}

const std::vector<KnowledgeSource>& firstFive() {
  static const std::vector<KnowledgeSource> sources{KnowledgeSource::files, KnowledgeSource::images,
                                                    KnowledgeSource::calendar, KnowledgeSource::reminders,
                                                    KnowledgeSource::contacts};
  return sources;
}

}  // namespace ostrin
