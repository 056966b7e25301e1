#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Personal/Connection.hpp"
#include "OstrinSpec/Personal/ConnectionState.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

TEST(Connection, EverySourceCarriesItsTextsAndPane) {
  struct Case {
    Connection connection;
    const char* raw;
    const char* title;
    const char* objectPhrase;
    const char* settingsPath;
    const char* anchor;
    const char* bundle;
    const char* explanation;
  };
  const Case cases[] = {
      {Connection::calendar, "calendar", "Calendar", "your calendar", "Privacy & Security, then Calendars",
       "Privacy_Calendars", "com.apple.iCal",
       "Ostrin reads your calendar to find free time and to make the changes you ask for. It shows you every change "
       "first."},
      {Connection::reminders, "reminders", "Reminders", "your reminders", "Privacy & Security, then Reminders",
       "Privacy_Reminders", "com.apple.reminders",
       "Ostrin reads and adds reminders when you ask it to. It shows you every change first."},
      {Connection::contacts, "contacts", "Contacts", "your contacts", "Privacy & Security, then Contacts",
       "Privacy_Contacts", "com.apple.AddressBook", "Ostrin looks people up in your contacts to know who you mean."},
      {Connection::photos, "photos", "Photos", "your photos", "Privacy & Security, then Photos", "Privacy_Photos",
       "com.apple.Photos",
       "Ostrin looks through your photos on this Mac to find the ones you ask for, and makes albums only when you "
       "ask."},
      {Connection::mail, "mail", "Mail", "Mail", "Privacy & Security, then Automation, and turn on Mail under Ostrin",
       "Privacy_Automation", "com.apple.mail",
       "Ostrin reads the messages you point it to and writes drafts in Mail. It sends nothing without your yes."},
      {Connection::notes, "notes", "Notes", "Notes",
       "Privacy & Security, then Automation, and turn on Notes under Ostrin", "Privacy_Automation", "com.apple.Notes",
       "Ostrin reads the notes you name and adds to them or makes new ones in Notes."},
  };
  ASSERT_EQ(std::size(cases), allCases<Connection>().size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(allCases<Connection>()[i], c.connection) << c.raw;
    EXPECT_EQ(toString(c.connection), c.raw);
    EXPECT_EQ(title(c.connection), c.title);
    EXPECT_EQ(objectPhrase(c.connection), c.objectPhrase);
    EXPECT_EQ(settingsPath(c.connection), c.settingsPath);
    EXPECT_EQ(appBundleID(c.connection), c.bundle);
    EXPECT_EQ(explanation(c.connection), c.explanation);
    EXPECT_EQ(connectTitle(c.connection), std::string("Connect ") + c.title);
    EXPECT_EQ(privacyPaneAddress(c.connection),
              std::string("x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?") + c.anchor);
  }
}

TEST(Connection, RefusedTextSaysHowToAllowItLater) {
  EXPECT_EQ(refusedText(Connection::contacts),
            "Ostrin isn't allowed to use your contacts. To allow it later, open System Settings, then Privacy & "
            "Security, then Contacts.");
  EXPECT_EQ(refusedText(Connection::mail),
            "Ostrin isn't allowed to use Mail. To allow it later, open System Settings, then Privacy & Security, "
            "then Automation, and turn on Mail under Ostrin.");
  EXPECT_EQ(needsPermissionSentence("read your calendar"), "Ostrin needs your permission to read your calendar.");
}

TEST(Connection, CodesAsItsRawTextOnly) {
  EXPECT_EQ(decodedFromText<Connection>(R"("reminders")"), Connection::reminders);
  EXPECT_EQ(encodedText(Connection::photos), R"("photos")");
  for (const char* text : {R"("reminder")", R"("Mail")", R"("")", "1"}) {
    EXPECT_THROW(decodedFromText<Connection>(text), CodingError) << text;
  }
}

TEST(ConnectionState, LabelsAndEqualityByCaseAndReason) {
  struct Case {
    ConnectionState state;
    const char* label;
  };
  const Case cases[] = {
      {ConnectionState::connected(), "Connected"},
      {ConnectionState::notConnected(), "Not connected"},
      {ConnectionState::turnedOff(), "Turned off in System Settings"},
      {ConnectionState::unavailable("a"), "Not used"},
      {ConnectionState::unavailable("b"), "Not used"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].state.label(), cases[i].label);
    for (std::size_t j = 0; j < std::size(cases); ++j) EXPECT_EQ(cases[i].state == cases[j].state, i == j);
  }
  const std::unordered_set<ConnectionState> states{ConnectionState::unavailable("a"), ConnectionState::unavailable("a"),
                                                   ConnectionState::connected()};
  EXPECT_EQ(states.size(), 2U);
}

TEST(KnowledgeSource, EverySourceCarriesItsTitleSymbolSummaryAndConnection) {
  struct Case {
    KnowledgeSource source;
    const char* title;
    const char* symbol;
    const char* summary;
    std::optional<Connection> connection;
  };
  const Case cases[] = {
      {KnowledgeSource::files, "Files", "doc.text",
       "The words in your documents: PDF, Word, RTF, plain text and Markdown.", std::nullopt},
      {KnowledgeSource::images, "Text in pictures", "text.viewfinder",
       "The words in your pictures and scans, read on this Mac.", std::nullopt},
      {KnowledgeSource::calendar, "Calendar", "calendar",
       "Your events from three months back to three months ahead, with who is in them.", Connection::calendar},
      {KnowledgeSource::reminders, "Reminders", "checklist", "Your reminders and when they are due.",
       Connection::reminders},
      {KnowledgeSource::contacts, "Contacts", "person.crop.circle", "The names, companies and addresses on your cards.",
       Connection::contacts},
      {KnowledgeSource::mail, "Mail", "envelope",
       "Your messages from the last 90 days in Inbox and Sent, without their attachments.", Connection::mail},
      {KnowledgeSource::notes, "Notes", "note.text",
       "Your notes, except locked ones. A shared note is quoted only by its name.", Connection::notes},
      {KnowledgeSource::photos, "Photos", "photo.on.rectangle",
       "What's in your photos, seen on this Mac: scenes, things and colors, with each photo's date.",
       Connection::photos},
  };
  ASSERT_EQ(std::size(cases), allCases<KnowledgeSource>().size());
  for (const auto& c : cases) {
    EXPECT_EQ(title(c.source), c.title);
    EXPECT_EQ(symbolName(c.source), c.symbol);
    EXPECT_EQ(summary(c.source), c.summary);
    EXPECT_EQ(connection(c.source), c.connection) << c.title;
  }
}

TEST(KnowledgeSource, FixedListsKeepTheSourcesInOrder) {
  using K = KnowledgeSource;
  EXPECT_EQ(passageSources(),
            (std::vector<K>{K::files, K::images, K::calendar, K::reminders, K::contacts, K::mail, K::notes}));
  EXPECT_EQ(firstFive(), (std::vector<K>{K::files, K::images, K::calendar, K::reminders, K::contacts}));
}

}  // namespace
}  // namespace ostrin
