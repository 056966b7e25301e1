#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Personal/MailCard.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

Date sentAt(const char* iso) {
  return *dateFromISOText(iso);
}

MailCard::Message message(const char* excerpt) {
  return {{"Ana Silva", "ana@example.com"}, {{"", "me@example.com"}}, sentAt("2026-03-02T08:15:00Z"), excerpt, {}, {},
          false};
}

std::string failureOf(std::string_view text) {
  try {
    decodedFromText<MailCard>(text);
  } catch (const CodingError& error) {
    return error.what();
  }
  return "decoded";
}

TEST(MailCard, AThreadCountsAtLeastTheMessagesItShows) {
  const std::vector<MailCard::Message> three{message("a"), message("b"), message("c")};
  struct Case {
    std::optional<std::int64_t> given;
    std::int64_t count;
  };
  const Case cases[] = {{std::nullopt, 3}, {1, 3}, {3, 3}, {10, 10}, {-4, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(MailCard::Thread::make("Lunch", three, c.given).count, c.count) << c.given.value_or(-1);
  }
  EXPECT_EQ(MailCard::Thread::make("Empty", {}).count, 0);
  // Reading takes the count as written.
  const auto read = decodedFromText<MailCard::Thread>(
      R"({"subject":"Lunch","messages":[)" + encodedText(message("a")) + "," + encodedText(message("b")) +
      R"(],"count":0})");
  EXPECT_EQ(read.count, 0);
  EXPECT_EQ(read.messages.size(), 2U);
}

TEST(MailCard, EachCaseHasItsJSONFormAndReadsBackEqual) {
  MailCard::Message asking = message("Could you send the contract by Friday?");
  asking.asks = {"Could you send the contract by Friday?"};
  asking.attachments = {"draft.pdf"};
  asking.isBulk = false;
  const MailCard::Draft draft{{{"Ben", "ben@example.com"}},
                              {},
                              "Contract",
                              "Hi Ben,\nHere it is.",
                              {{"contract.pdf", 52431}},
                              "Ana Silva, “Contract”",
                              {MailCard::Place::Drafts{}}};
  MailCard::Draft sent = draft;
  sent.inReplyTo.reset();
  sent.attachments.clear();
  sent.place = {MailCard::Place::Sent{sentAt("2026-03-02T10:00:00Z")}};
  MailCard::Draft filed = sent;
  filed.place = {MailCard::Place::File{"Documents/Drafts/Contract.txt"}};
  const MailCard::Note note{"Groceries", "Notes", {"milk", "eggs"}, 2, MailCard::Note::Mark::added, true,
                            sentAt("2026-03-01T18:00:00Z")};

  const std::string askingText =
      R"({"from":{"name":"Ana Silva","address":"ana@example.com"},"to":[{"name":"","address":"me@example.com"}],)"
      R"("date":"2026-03-02T08:15:00Z","excerpt":"Could you send the contract by Friday?",)"
      R"("asks":["Could you send the contract by Friday?"],"attachments":["draft.pdf"],"isBulk":false})";
  const std::pair<MailCard, std::string> cases[] = {
      {{MailCard::ThreadsCard{{}}}, R"({"threads":{"_0":[]}})"},
      {{MailCard::ThreadCard{MailCard::Thread::make("Contract", {asking}, 4)}},
       R"({"thread":{"_0":{"subject":"Contract","messages":[)" + askingText + R"(],"count":4}}})"},
      {{MailCard::DraftCard{draft}},
       R"({"draft":{"_0":{"to":[{"name":"Ben","address":"ben@example.com"}],"cc":[],"subject":"Contract",)"
       R"("body":"Hi Ben,\nHere it is.","attachments":[{"name":"contract.pdf","bytes":52431}],)"
       R"("inReplyTo":"Ana Silva, “Contract”","place":{"drafts":{}}}}})"},
      {{MailCard::SentCard{sent}},
       R"({"sent":{"_0":{"to":[{"name":"Ben","address":"ben@example.com"}],"cc":[],"subject":"Contract",)"
       R"("body":"Hi Ben,\nHere it is.","attachments":[],"place":{"sent":{"_0":"2026-03-02T10:00:00Z"}}}}})"},
      {{MailCard::DraftCard{filed}},
       R"({"draft":{"_0":{"to":[{"name":"Ben","address":"ben@example.com"}],"cc":[],"subject":"Contract",)"
       R"("body":"Hi Ben,\nHere it is.","attachments":[],)"
       R"("place":{"file":{"_0":"Documents/Drafts/Contract.txt"}}}}})"},
      {{MailCard::NoteCard{note}},
       R"({"note":{"_0":{"title":"Groceries","folder":"Notes","lines":["milk","eggs"],"added":2,"mark":"added",)"
       R"("isShared":true,"modified":"2026-03-01T18:00:00Z"}}})"},
      {{MailCard::NoteCard{{"Ideas", "Notes", {}, 0, std::nullopt, false, std::nullopt}}},
       R"({"note":{"_0":{"title":"Ideas","folder":"Notes","lines":[],"added":0,"isShared":false}}})"},
  };
  for (const auto& [card, text] : cases) {
    EXPECT_EQ(encodedText(card), text);
    EXPECT_EQ(decodedFromText<MailCard>(text), card) << text;
  }
}

TEST(MailCard, ReadingNeedsExactlyOneCaseAndEveryRequiredKey) {
  const std::string note = R"({"_0":{"title":"Ideas","folder":"Notes","lines":[],"added":0,"isShared":false}})";
  EXPECT_EQ(failureOf(R"({"draft":{"_0":{}},"sent":{"_0":{}}})"), "Invalid number of keys found, expected one.");
  EXPECT_EQ(failureOf(R"({})"), "Invalid number of keys found, expected one.");
  EXPECT_EQ(failureOf(R"({"notes":)" + note + "}"), "Invalid number of keys found, expected one.");
  EXPECT_TRUE(decodedFromText<MailCard>(R"({"note":)" + note + R"(,"seen":true})").is<MailCard::NoteCard>());

  const char* refused[] = {
      // a mark that is neither "made" nor "added"
      R"({"note":{"_0":{"title":"I","folder":"N","lines":[],"added":0,"isShared":false,"mark":"edited"}}})",
      // no "_0"
      R"({"note":{"title":"I","folder":"N","lines":[],"added":0,"isShared":false}})",
      // a draft without its place
      R"({"draft":{"_0":{"to":[],"cc":[],"subject":"s","body":"b","attachments":[]}}})",
      // a place naming two cases
      R"({"draft":{"_0":{"to":[],"cc":[],"subject":"s","body":"b","attachments":[],)"
      R"("place":{"drafts":{},"file":{"_0":"x"}}}}})",
      // a drafts place that is not an object
      R"({"draft":{"_0":{"to":[],"cc":[],"subject":"s","body":"b","attachments":[],"place":{"drafts":true}}}})",
      // a sent place without its date
      R"({"sent":{"_0":{"to":[],"cc":[],"subject":"s","body":"b","attachments":[],"place":{"sent":{}}}}})",
      // a thread without its count
      R"({"thread":{"_0":{"subject":"s","messages":[]}}})",
      // threads that are not a list
      R"({"threads":{"_0":{}}})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<MailCard>(text), CodingError) << text;
  // The draft place's inner object is not read.
  const auto card = decodedFromText<MailCard>(
      R"({"draft":{"_0":{"to":[],"cc":[],"subject":"s","body":"b","attachments":[],"inReplyTo":null,)"
      R"("place":{"drafts":{"anything":1}}}}})");
  ASSERT_TRUE(card.is<MailCard::DraftCard>());
  EXPECT_TRUE(card.as<MailCard::DraftCard>()->draft.place.is<MailCard::Place::Drafts>());
  EXPECT_FALSE(card.as<MailCard::DraftCard>()->draft.inReplyTo.has_value());
}

TEST(MailCard, CardsCompareAndHashByCaseAndEveryField) {
  MailCard::Draft first{{}, {}, "s", "b", {}, std::nullopt, {MailCard::Place::Sent{sentAt("2026-03-02T10:00:00Z")}}};
  MailCard::Draft later = first;
  later.place = {MailCard::Place::Sent{sentAt("2026-03-02T10:00:01Z")}};
  const MailCard sentFirst{MailCard::SentCard{first}};
  const MailCard sentLater{MailCard::SentCard{later}};
  const MailCard draftFirst{MailCard::DraftCard{first}};
  const MailCard threadOf1{MailCard::ThreadCard{MailCard::Thread::make("s", {message("a")})}};
  const MailCard threadOf5{MailCard::ThreadCard{MailCard::Thread::make("s", {message("a")}, 5)}};
  EXPECT_NE(sentFirst, sentLater);
  EXPECT_NE(sentFirst, draftFirst);
  EXPECT_NE(threadOf1, threadOf5);
  const std::unordered_set<MailCard> cards{sentFirst, sentLater, draftFirst, threadOf1, threadOf5, sentFirst};
  EXPECT_EQ(cards.size(), 5U);
}

}  // namespace
}  // namespace ostrin
