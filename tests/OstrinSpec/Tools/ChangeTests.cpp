#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Coding/Coding.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

const UUID changeId = *UUID::fromString("6F9619FF-8B86-D011-B42D-00C04FC964FF");

TEST(Change, WithoutOptionalsCodesOnlyTheRequiredKeys) {
  const Change change{changeId, Change::Kind::created, "/home/ana/Notes", std::nullopt, "Made the folder Notes.",
                      std::nullopt, std::nullopt, std::nullopt};
  const std::string text = encodedText(change);
  EXPECT_EQ(text,
            R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","kind":"created","path":"/home/ana/Notes",)"
            R"("summary":"Made the folder Notes."})");
  EXPECT_EQ(decodedFromText<Change>(text), change);
}

TEST(Change, WithEveryFieldCodesInFieldOrderAndReadsBack) {
  const Change change{changeId,
                      Change::Kind::moved,
                      "calendar:event",
                      "/home/ana/a.txt",
                      "Moved a.txt.",
                      1234,
                      ItemReference{"calendar", "event", "E1"},
                      false};
  const std::string text = encodedText(change);
  EXPECT_EQ(text,
            R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","kind":"moved","path":"calendar:event",)"
            R"("from":"/home/ana/a.txt","summary":"Moved a.txt.","bytes":1234,)"
            R"("item":{"domain":"calendar","kind":"event","id":"E1"},"isFolder":false})");
  EXPECT_EQ(decodedFromText<Change>(text), change);
}

TEST(Change, RequiredKeysAndKnownKindsAreEnforced) {
  const char* cases[] = {
      R"({"kind":"created","path":"/a","summary":"s"})",
      R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","path":"/a","summary":"s"})",
      R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","kind":"created","summary":"s"})",
      R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","kind":"created","path":"/a"})",
      R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","kind":"set","path":"/a","summary":"s"})",
      R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","kind":"created","path":"/a","summary":"s","bytes":-1})",
  };
  for (const char* text : cases) EXPECT_THROW(decodedFromText<Change>(text), CodingError) << text;
}

TEST(ChangeKind, RawTextsAndUndoability) {
  struct Case {
    Change::Kind kind;
    const char* text;
    bool undoable;
  };
  const Case cases[] = {
      {Change::Kind::created, "created", true},   {Change::Kind::moved, "moved", true},
      {Change::Kind::renamed, "renamed", true},   {Change::Kind::copied, "copied", true},
      {Change::Kind::trashed, "trashed", true},   {Change::Kind::modified, "modified", false},
      {Change::Kind::opened, "opened", false},    {Change::Kind::launched, "launched", false},
      {Change::Kind::quit, "quit", false},        {Change::Kind::setting, "setting", true},
      {Change::Kind::sent, "sent", false},        {Change::Kind::deleted, "deleted", false},
      {Change::Kind::acted, "acted", false},
  };
  ASSERT_EQ(std::size(cases), allCases<Change::Kind>().size());
  for (const auto& c : cases) {
    EXPECT_EQ(toString(c.kind), c.text);
    EXPECT_EQ(fromString<Change::Kind>(c.text), c.kind);
    EXPECT_EQ(Change::isUndoable(c.kind), c.undoable) << c.text;
  }
  EXPECT_EQ(fromString<Change::Kind>("set"), std::nullopt);
}

TEST(Change, MadeFolderAndFileTrash) {
  Change change{changeId, Change::Kind::created, "/a", std::nullopt, "s", std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(change.madeFolder(), std::nullopt);
  change.isFolder = true;
  EXPECT_EQ(change.madeFolder(), true);
  change.kind = Change::Kind::moved;
  EXPECT_EQ(change.madeFolder(), false);

  change.kind = Change::Kind::trashed;
  EXPECT_TRUE(change.isFileTrash());
  change.path = "notes:note:N1";
  EXPECT_FALSE(change.isFileTrash());
  change.kind = Change::Kind::deleted;
  change.path = "/a";
  EXPECT_FALSE(change.isFileTrash());
}

TEST(ItemReference, KeyJoinsItsPartsWithColons) {
  EXPECT_EQ((ItemReference{"calendar", "event", "E1"}).key(), "calendar:event:E1");
  EXPECT_EQ((ItemReference{"notes", "", "N1"}).key(), "notes::N1");
}

}  // namespace
}  // namespace ostrin
