#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Personal/PhotosFound.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

PhotosFound beach() {
  PhotosFound card;
  card.words = "beach photos";
  card.title = "2 photos of the beach";
  card.detail = "Taken in August.";
  card.searched = 1200;
  card.name = "Beach";
  return card;
}

TEST(PhotosFound, AWholeCardHasItsJSONFormAndReadsBackEqual) {
  PhotosFound card = beach();
  card.days = "3 and 4 August";
  card.matches = {{"A1/L0/001", dateFromISOText("2025-08-03T16:20:00Z"), std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF},
                   1.5, false, 0, "IMG_0001.HEIC"},
                  {"A2/L0/001", std::nullopt, std::nullopt, 0.5625, true, 12.25, std::nullopt}};
  card.others = {{"A3/L0/001", std::nullopt, std::vector<std::uint8_t>{}, 1, false, 0, std::nullopt}};
  card.note = "Some photos are only in iCloud.";
  card.album = PhotoAlbum{"ALB-1", "Beach", {"A1/L0/001", "A2/L0/001"}};
  card.exported = {"/tmp/x.jpg"};
  const char* text =
      R"({"words":"beach photos","title":"2 photos of the beach","detail":"Taken in August.",)"
      R"("days":"3 and 4 August","matches":[)"
      R"({"id":"A1/L0/001","created":"2025-08-03T16:20:00Z","thumbnail":"/9j/","aspect":1.5,"isVideo":false,)"
      R"("duration":0,"filename":"IMG_0001.HEIC"},)"
      R"({"id":"A2/L0/001","aspect":0.5625,"isVideo":true,"duration":12.25}],)"
      R"("others":[{"id":"A3/L0/001","thumbnail":"","aspect":1,"isVideo":false,"duration":0}],)"
      R"("searched":1200,"name":"Beach","note":"Some photos are only in iCloud.",)"
      R"("album":{"id":"ALB-1","title":"Beach","assets":["A1/L0/001","A2/L0/001"]},"exported":["/tmp/x.jpg"]})";
  EXPECT_EQ(encodedText(card), text);
  EXPECT_EQ(decodedFromText<PhotosFound>(text), card);
}

TEST(PhotosFound, OptionalKeysMayBeMissingOrNullAndTheRestAreRequired) {
  const PhotosFound card = beach();
  const std::string text = encodedText(card);
  EXPECT_EQ(text, R"({"words":"beach photos","title":"2 photos of the beach","detail":"Taken in August.",)"
                  R"("matches":[],"others":[],"searched":1200,"name":"Beach","exported":[]})");
  JSONValue::Object withNulls = *JSONValue::parse(text).objectValue();
  withNulls["days"] = nullptr;
  withNulls["note"] = nullptr;
  withNulls["album"] = nullptr;
  EXPECT_EQ(decoded<PhotosFound>(JSONValue(withNulls)), card);
  for (const char* key : {"words", "title", "detail", "matches", "others", "searched", "name", "exported"}) {
    JSONValue::Object members = *JSONValue::parse(text).objectValue();
    members.erase(key);
    EXPECT_THROW(decoded<PhotosFound>(JSONValue(members)), CodingError) << key;
  }
  const char* refusedPhotos[] = {
      R"({"aspect":1,"isVideo":false,"duration":0})",
      R"({"id":"x","isVideo":false,"duration":0})",
      R"({"id":"x","aspect":1,"isVideo":false,"duration":0,"thumbnail":"not base64!"})",
      R"({"id":"x","aspect":1,"isVideo":0,"duration":0})",
      R"({"id":"x","aspect":1,"isVideo":false,"duration":0,"created":12})",
  };
  for (const char* photo : refusedPhotos) {
    EXPECT_THROW(decodedFromText<PhotosFound::Photo>(photo), CodingError) << photo;
  }
  EXPECT_THROW(decodedFromText<PhotosFound>(R"({"words":"w","title":"t","detail":"d","matches":[],"others":[],)"
                                            R"("searched":1.5,"name":"n","exported":[]})"),
               CodingError);
}

TEST(PhotosFound, CardsCompareAndHashByEveryField) {
  PhotosFound a = beach();
  a.matches = {{"A1", std::nullopt, std::vector<std::uint8_t>{1, 2, 3}, 1, false, 0, std::nullopt}};
  PhotosFound otherThumbnail = a;
  otherThumbnail.matches[0].thumbnail = std::vector<std::uint8_t>{1, 2, 4};
  PhotosFound noThumbnail = a;
  noThumbnail.matches[0].thumbnail.reset();
  PhotosFound asOthers = a;
  std::swap(asOthers.matches, asOthers.others);
  PhotosFound withAlbum = a;
  withAlbum.album = PhotoAlbum{"ALB", "Beach", {}};
  const std::unordered_set<PhotosFound> cards{a, otherThumbnail, noThumbnail, asOthers, withAlbum, a};
  EXPECT_EQ(cards.size(), 5U);
  // Minus zero is the same duration.
  PhotosFound::Photo plus{"V", std::nullopt, std::nullopt, 1, true, 0.0, std::nullopt};
  PhotosFound::Photo minus = plus;
  minus.duration = -0.0;
  EXPECT_EQ(plus, minus);
  EXPECT_EQ(std::hash<PhotosFound::Photo>{}(plus), std::hash<PhotosFound::Photo>{}(minus));
}

}  // namespace
}  // namespace ostrin
