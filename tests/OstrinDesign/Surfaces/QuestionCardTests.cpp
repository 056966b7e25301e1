#include "OstrinDesign/Surfaces/QuestionCard.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

Change cardChange(Change::Kind kind, std::string path, std::optional<std::string> from = std::nullopt,
                  std::optional<std::uint64_t> bytes = std::nullopt) {
  Change change;
  change.id = UUID::random();
  change.kind = kind;
  change.path = std::move(path);
  change.from = std::move(from);
  change.summary = "Change " + change.path;
  change.bytes = bytes;
  return change;
}

ApprovalRequest trashRequest(int files) {
  ApprovalRequest request;
  request.tier = RiskTier::reversibleWrite;
  request.title = "Move these to the Trash?";
  request.confirmLabel = "Move to Trash";
  request.undoable = true;
  for (int i = 0; i < files; ++i)
    request.changes.push_back(cardChange(Change::Kind::trashed, "/home/a/Downloads/f" + std::to_string(i) + ".pdf"));
  return request;
}

QuestionCard cardOf(const ApprovalRequest& request, int limit = QuestionCard::defaultLimit) {
  return QuestionCard::of(request, std::nullopt, std::nullopt, std::nullopt, limit, true);
}

TEST(QuestionCard, DetailSaysWhetherTheStepCanBeUndone) {
  struct DetailCase {
    bool undoable;
    bool deletes;
    std::optional<std::string> note;
    const char* detail;
  };
  const DetailCase cases[] = {
      {true, false, std::nullopt, "You can undo this."},
      {true, true, std::nullopt, "You can undo this."},
      {false, true, std::nullopt, "This cannot be undone."},
      {false, false, std::nullopt, ""},
      {false, true, "Mail keeps a copy.", "Mail keeps a copy."},
  };
  for (const auto& c : cases) {
    ApprovalRequest request;
    request.undoable = c.undoable;
    request.note = c.note;
    request.changes.push_back(cardChange(c.deletes ? Change::Kind::deleted : Change::Kind::moved, "/home/a/x"));
    EXPECT_EQ(cardOf(request).detail, c.detail) << c.undoable << c.deletes;
  }
}

TEST(QuestionCard, AnApprovalWithoutChangesAsksWithAQuestionMark) {
  ApprovalRequest request;
  request.title = "Use the internet for this?";
  const QuestionCard card = cardOf(request);
  EXPECT_EQ(card.symbol, "questionmark.bubble");
  EXPECT_TRUE(card.items.empty());
  EXPECT_FALSE(card.section(false).footerShown);
  EXPECT_EQ(card.cancel, "Not now");
}

TEST(QuestionCard, TwelveTrashedFilesHoldBackConfirmUntilAllAreShown) {
  const QuestionCard card = cardOf(trashRequest(12));
  const auto folded = card.buttons(false);
  EXPECT_TRUE(folded.gated);
  EXPECT_FALSE(folded.confirmTakesReturn);
  EXPECT_EQ(folded.gateNote, "Show all 12 to check them first");
  EXPECT_EQ(card.section(false).visible.size(), 6u);
  EXPECT_EQ(card.section(false).toggle, "Show all 12");

  const auto open = card.buttons(true);
  EXPECT_FALSE(open.gated);
  EXPECT_TRUE(open.confirmTakesReturn);
  EXPECT_EQ(card.section(true).visible.size(), 12u);
  EXPECT_EQ(card.section(true).toggle, "Show fewer");
}

TEST(QuestionCard, ReturnNeverConfirmsADestructiveOrExplainedStep) {
  ApprovalRequest outward;
  outward.tier = RiskTier::outward;
  outward.undoable = false;
  const QuestionCard destructive = cardOf(outward);
  EXPECT_TRUE(destructive.isDestructive);
  EXPECT_FALSE(destructive.buttons(true).confirmTakesReturn);

  ApprovalRequest explained = trashRequest(1);
  explained.reason = "These are older than a year.";
  EXPECT_FALSE(cardOf(explained).buttons(false).confirmTakesReturn);

  ApprovalRequest undoableOutward = outward;
  undoableOutward.undoable = true;
  EXPECT_FALSE(cardOf(undoableOutward).isDestructive);
}

TEST(QuestionCard, SentChangesBecomeDestinationsAndAPayloadIsOneDestination) {
  ApprovalRequest request;
  request.changes = {cardChange(Change::Kind::sent, "mail:1"), cardChange(Change::Kind::created, "/home/a/x.txt")};
  request.changes[0].item = ItemReference{"mail", "message", "1"};
  request.outbound = {Outbound{Outbound::Service::mail, "Mail", "Hello", std::nullopt, std::nullopt}};
  const QuestionCard withDestinations = cardOf(request);
  ASSERT_EQ(withDestinations.items.size(), 1u);
  EXPECT_EQ(withDestinations.items[0].path, "/home/a/x.txt");
  EXPECT_TRUE(withDestinations.mails);
  EXPECT_EQ(withDestinations.shownOutbound(), request.outbound);

  request.outbound.clear();
  request.payload = "the words";
  const auto shown = cardOf(request).shownOutbound();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].service, Outbound::Service::mail);
  EXPECT_EQ(shown[0].destination, "What would be sent");
  EXPECT_EQ(shown[0].words, "the words");
  EXPECT_EQ(cardOf(request).items.size(), 2u);
}

TEST(QuestionCard, LimitZeroListsNoItems) {
  const QuestionCard card = cardOf(trashRequest(3), 0);
  EXPECT_TRUE(card.items.empty());
  EXPECT_FALSE(card.buttons(false).gated);
}

TEST(QuestionCard, RemovalFollowsTrashOrDeletionOrDestruction) {
  EXPECT_TRUE(cardOf(trashRequest(1)).removes);
  ApprovalRequest move;
  move.undoable = true;
  move.changes.push_back(cardChange(Change::Kind::moved, "/home/a/b/x", "/home/a/x"));
  EXPECT_FALSE(cardOf(move).removes);
  // A move of many files is never held back: nothing is removed.
  for (int i = 0; i < 10; ++i) move.changes.push_back(cardChange(Change::Kind::moved, "/home/a/b/y", "/home/a/y"));
  EXPECT_FALSE(cardOf(move).buttons(false).gated);
}

TEST(QuestionCardItem, CaptionsAndTitlesFollowTheChange) {
  struct ItemCase {
    Change change;
    std::optional<std::string> path;
    std::string title;
    std::optional<std::string> caption;
  };
  const ItemCase cases[] = {
      {cardChange(Change::Kind::moved, "/home/a/Documents/x.pdf", "/home/a/Downloads/x.pdf"),
       "/home/a/Downloads/x.pdf", "x.pdf", "\u2192 Documents"},
      {cardChange(Change::Kind::moved, "/home/a/y.pdf", "/home/a/x.pdf"), "/home/a/x.pdf", "x.pdf", "\u2192 y.pdf"},
      {cardChange(Change::Kind::renamed, "/home/a/new.txt", "/home/a/old.txt"), "/home/a/old.txt", "old.txt",
       "\u2192 new.txt"},
      {cardChange(Change::Kind::deleted, "/opt/Tool.app"), "/opt/Tool.app", "Tool", std::nullopt},
      {cardChange(Change::Kind::deleted, "/home/a/x.txt"), "/home/a/x.txt", "a/x.txt", std::nullopt},
      {cardChange(Change::Kind::deleted, "/x.txt"), "/x.txt", "x.txt", std::nullopt},
      {cardChange(Change::Kind::trashed, "x.txt", "../x.txt"), std::nullopt, "Change x.txt", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto item = QuestionCard::Item::of(c.change);
    EXPECT_EQ(item.path, c.path) << c.change.path;
    EXPECT_EQ(item.title, c.title) << c.change.path;
    EXPECT_EQ(item.caption, c.caption) << c.change.path;
  }
  const auto app = QuestionCard::Item::of(cardChange(Change::Kind::deleted, "/opt/Tool.app"));
  EXPECT_EQ(QuestionCard::picture(app), QuestionCard::Picture::app);
  const auto relative = QuestionCard::Item::of(cardChange(Change::Kind::trashed, "x.txt"));
  EXPECT_EQ(QuestionCard::picture(relative), QuestionCard::Picture::symbol);
  EXPECT_EQ(relative.symbol, "trash");
}

TEST(QuestionCardItem, DirectionMarksInNamesAreReplaced) {
  Change change = cardChange(Change::Kind::trashed, "/home/a/invoice\u202Efdp.exe");
  change.summary = "Trash invoice\u202Efdp.exe";
  const auto item = QuestionCard::Item::of(change);
  EXPECT_EQ(item.name, "Trash invoice\uFFFDfdp.exe");
  EXPECT_EQ(item.title, "invoice\uFFFDfdp.exe");
}

TEST(QuestionCardItem, DomainItemsAreRowsWithTheirOwnSymbols) {
  struct SymbolCase {
    const char* domain;
    const char* kind;
    const char* symbol;
  };
  const SymbolCase cases[] = {
      {"calendar", "event", "calendar"},  {"reminders", "reminder", "checklist"}, {"notes", "note", "note.text"},
      {"mail", "note", "paperplane"},     {"mail", "draft", "square.and.pencil"}, {"mail", "message", "paperplane"},
      {"system", "clipboard", "doc.on.clipboard"}, {"system", "other", "gearshape"},
  };
  for (const auto& c : cases) {
    Change change = cardChange(Change::Kind::setting, "item");
    change.item = ItemReference{c.domain, c.kind, "1"};
    EXPECT_EQ(QuestionCard::changeSymbol(change), c.symbol) << c.kind;
    EXPECT_TRUE(QuestionCard::Item::of(change).isRow);
  }
}

TEST(QuestionCardSection, CaptionCountsItemsAndTheirTotalSize) {
  ApprovalRequest request = trashRequest(0);
  for (std::uint64_t megabytes : {1, 2, 3})
    request.changes.push_back(
        cardChange(Change::Kind::trashed, "/home/a/f" + std::to_string(megabytes), std::nullopt, megabytes * 1'000'000));
  QuestionCard card = cardOf(request);
  EXPECT_EQ(card.caption(std::nullopt), "3 items \u00B7 6 MB in all");
  EXPECT_EQ(card.caption(card.items[1].id), card.items[1].name);
  card.items[2].bytes.reset();
  EXPECT_EQ(card.caption(std::nullopt), "3 items");
}

TEST(QuestionCardSection, AnItemThatRepeatsTheTitleHasNoCaption) {
  ApprovalRequest request = trashRequest(1);
  request.changes[0].summary = "move these to the trash";
  const auto section = cardOf(request).section(false);
  EXPECT_TRUE(section.tiles);
  EXPECT_FALSE(section.captionShown);
  EXPECT_FALSE(section.footerShown);
}

TEST(QuestionCardSection, ManyTilesScrollOnlyWhenAllAreShown) {
  EXPECT_TRUE(cardOf(trashRequest(30)).section(true).scrolls);
  EXPECT_FALSE(cardOf(trashRequest(30)).section(false).scrolls);
  EXPECT_FALSE(cardOf(trashRequest(24)).section(true).scrolls);
}

TEST(QuestionCardSection, RowsNeverShowACaption) {
  ApprovalRequest request;
  for (int i = 0; i < 2; ++i) {
    Change change = cardChange(Change::Kind::created, "event");
    change.item = ItemReference{"calendar", "event", std::to_string(i)};
    request.changes.push_back(change);
  }
  const auto section = cardOf(request).section(false);
  EXPECT_FALSE(section.tiles);
  EXPECT_FALSE(section.captionShown);
  EXPECT_FALSE(section.footerShown);

  QuestionCard more = cardOf(request);
  more.moreCount = 3;
  EXPECT_EQ(more.section(false).more, "And 3 more");
  EXPECT_TRUE(more.section(false).footerShown);
}

}  // namespace
}  // namespace ostrin
