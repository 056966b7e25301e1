#include "OstrinEngine/Reader/Reader.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

const std::string home = "/tmp/reader-home";

// Words split at spaces; a trailing comma ends a piece after its word.
std::vector<Word> wordsOf(std::string_view text) {
  std::vector<Word> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t space = text.find(' ', start);
    if (space == std::string_view::npos) space = text.size();
    std::string chunk(text.substr(start, space - start));
    start = space + 1;
    if (chunk.empty()) continue;
    Word word;
    if (chunk.ends_with(',')) {
      chunk.pop_back();
      word.endsPiece = true;
    }
    word.text = chunk;
    word.lower = lowercased(chunk);
    words.push_back(std::move(word));
  }
  return words;
}

Reader::Place root(const std::string& name) {
  return {name, home + "/" + name, true};
}

// The reader fixtures have a namespace "testing" of their own.
struct ReaderPlacesTest : ::testing::Test {
  Reader reader;
  const Reader::Place desktop = root("Desktop");
  const Reader::Place documents = root("Documents");
  const Reader::Place downloads = root("Downloads");
  const Reader::Place taxReturns{"Tax Returns", home + "/Documents/Tax Returns", false};
  const Reader::Place travel{"Travel", home + "/Desktop/Travel", false};

  ReaderPlacesTest() {
    reader.roots = {desktop, documents, downloads};
    reader.folders = {taxReturns, travel};
    reader.known = {{"Tax Returns", taxReturns.path, true},
                    {"Travel", travel.path, true},
                    {"budget.xlsx", home + "/Documents/budget.xlsx", false}};
  }

  static Destination folder(const Reader::Place& place) { return {Destination::Folder{place.path}}; }
  static Destination newFolder(std::optional<std::string> name, std::optional<Reader::Place> parent = std::nullopt) {
    return {Destination::NewFolder{std::move(name), parent ? std::optional(parent->path) : std::nullopt}};
  }
  static Destination previous() { return {Destination::Previous{}}; }
};

TEST_F(ReaderPlacesTest, DestinationsAfterAPreposition) {
  struct Case {
    std::string words;
    bool locationAllowed;
    std::optional<Reader::DestinationFound> expected;
  };
  const std::vector<Case> cases{
      {"move them into it", true, {{previous(), 2}}},
      {"put them in there", true, {{previous(), 2}}},
      {"move them into a new one", true, std::nullopt},
      {"move them into a new folder", true, {{newFolder(std::nullopt), 2}}},
      {"move it to Documents", false, {{folder(documents), 2}}},
      {"move it onto my desktop", false, {{folder(desktop), 2}}},
      {"move it in Documents", true, {{folder(documents), 2}}},
      {"move it in Documents", false, std::nullopt},
      {"put it in Documents into Downloads", false, {{folder(downloads), 4}}},
      {"into a new folder called Receipts 2024 and delete the rest", true, {{newFolder("Receipts 2024"), 0}}},
      {"into a new folder called Old Stuff, delete the rest", true, {{newFolder("Old Stuff"), 0}}},
      {"into the Tax Returns folder", true, {{folder(taxReturns), 0}}},
      {"into Tax Returns", false, {{folder(taxReturns), 0}}},
      {"into a new Tax Returns folder", true, {{newFolder("Tax Returns"), 0}}},
      {"into a new Travel folder", true, {{newFolder("Travel"), 0}}},
      {"into a folder named Q3 in my Documents", true, {{newFolder("Q3", documents), 0}}},
      {"into a new Documents folder called Taxes", true, {{newFolder("Taxes", documents), 0}}},
      {"into a new Documents folder", true, {{newFolder(std::nullopt, documents), 0}}},
      {"into the box for taxes folder", true, std::nullopt},
      {"into the Box For Taxes folder", true, {{newFolder("Box For Taxes"), 0}}},
      {"into the folder", true, {{previous(), 0}}},
      {"in that folder", false, {{previous(), 0}}},
      {"in a folder", false, {{newFolder(std::nullopt), 0}}},
      {"in the Holiday folder", false, {{newFolder("Holiday"), 0}}},
      {"into the folder called Tax Returns", true, {{folder(taxReturns), 0}}},
      {"into a folder called Tax Returns", true, {{newFolder("Tax Returns"), 0}}},
      {"into the folder called Travel on my Desktop", true, {{folder(travel), 0}}},
      {"into the folder called Travel in Documents", true, {{newFolder("Travel", documents), 0}}},
      {"into a new folder 2024", true, {{newFolder("2024"), 0}}},
      {"into a new folder and delete the rest", true, {{newFolder(std::nullopt), 0}}},
      {"into a new folder in Downloads called Trips", true, {{newFolder("Trips", downloads), 0}}},
      {"into my summer", true, std::nullopt},
      {"sort the photos", true, std::nullopt},
      {"move them into", true, std::nullopt},
  };
  for (const auto& [text, locationAllowed, expected] : cases) {
    EXPECT_EQ(reader.destinationIn(wordsOf(text), 0, locationAllowed), expected) << text;
  }
}

TEST_F(ReaderPlacesTest, DestinationsAreLookedForFromTheGivenWord) {
  const auto words = wordsOf("move it to Desktop and then to Downloads");
  const Reader::DestinationFound later{folder(downloads), 6};
  EXPECT_EQ(reader.destinationIn(words, 3, false), later);
  EXPECT_EQ(reader.destinationIn(words, 8, false), std::nullopt);
  EXPECT_EQ(reader.destinationAfter(3, words, "to", false), folder(desktop));
  EXPECT_EQ(reader.destinationAfter(8, words, "to", false), std::nullopt);
}

TEST_F(ReaderPlacesTest, PlacesNamedByAWholePhrase) {
  struct Case {
    std::string words;
    std::optional<Reader::Place> expected;
  };
  const std::vector<Case> cases{
      {"my downloads folder", downloads},
      {"Downloads", downloads},
      {"the tax returns", taxReturns},
      {"our travel folder", travel},
      {"tax", std::nullopt},
      {"my folder", std::nullopt},
      {"", std::nullopt},
      {"downloads and desktop", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(reader.placeNamed(wordsOf(text)), expected) << text;
}

TEST_F(ReaderPlacesTest, APlaceNameIsMatchedByItsSpacedWordsToo) {
  const Reader::Place projects{"C++ Projects", home + "/Documents/C++ Projects", false};
  reader.folders.push_back(projects);
  EXPECT_EQ(reader.placeNamed(wordsOf("the c++ projects")), projects);
  EXPECT_EQ(reader.placeNamed(wordsOf("c projects")), projects);
}

TEST_F(ReaderPlacesTest, WordsNamePlaceOnlyWhenMoreThanFillerIsLeft) {
  struct Case {
    std::string words;
    bool expected;
  };
  const std::vector<Case> cases{
      {"on my desktop", true}, {"the Tax Returns folder", true}, {"everything in downloads", true},
      {"the folder", false},   {"my holiday photos", false},     {"", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(reader.namesPlace(wordsOf(text)), expected) << text;
}

TEST_F(ReaderPlacesTest, PlacesFoundAtAWord) {
  const auto words = wordsOf("the pdfs in tax returns on the desktops");
  EXPECT_EQ(reader.placeAt(3, words), (Reader::PlaceFound{taxReturns, 2}));
  EXPECT_EQ(reader.placeAt(7, words), (Reader::PlaceFound{desktop, 1}));
  EXPECT_EQ(reader.placeAt(0, words), std::nullopt);
  EXPECT_EQ(reader.placeAt(8, words), std::nullopt);
  EXPECT_EQ(reader.placeAt(20, words), std::nullopt);
  // A name longer than the words left is not found.
  EXPECT_EQ(reader.placeAt(0, wordsOf("tax")), std::nullopt);
}

TEST(ReaderPlaceAt, ALongerNameWinsAndARootWinsATie) {
  Reader reader;
  const Reader::Place photos{"Photos", home + "/Photos", true};
  const Reader::Place otherPhotos{"Photos", "/media/Photos", true};
  const Reader::Place photosFolder{"Photos", home + "/Desktop/Photos", false};
  const Reader::Place photosOld{"Photos Old", home + "/Desktop/Photos Old", false};
  const auto words = wordsOf("photos old");

  reader.roots = {photos};
  reader.folders = {photosFolder};
  EXPECT_EQ(reader.placeAt(0, words), (Reader::PlaceFound{photos, 1}));

  reader.roots = {photos, otherPhotos};
  EXPECT_EQ(reader.placeAt(0, words), (Reader::PlaceFound{otherPhotos, 1}));

  reader.folders = {photosFolder, photosOld};
  EXPECT_EQ(reader.placeAt(0, words), (Reader::PlaceFound{photosOld, 2}));

  reader.roots = {};
  reader.folders = {photosFolder, Reader::Place{"Photos", "/elsewhere/Photos", false}};
  EXPECT_EQ(reader.placeAt(0, words), (Reader::PlaceFound{photosFolder, 1}));
}

TEST_F(ReaderPlacesTest, NewFolderNames) {
  struct Case {
    std::string words;
    std::size_t index;
    Reader::FolderName expected;
  };
  const std::vector<Case> cases{
      {"Receipts 2024 and more", 0, {"Receipts 2024", 2}},
      {"Q3 in my Documents", 0, {"Q3", 1}},
      {"Q3 in", 0, {"Q3", 1}},
      {"Trips in Italy", 0, {"Trips in Italy", 3}},
      {"Old, Stuff", 0, {"Old", 1}},
      {"a folder Named Thing", 2, {"Named Thing", 2}},
      {"and the rest", 0, {std::nullopt, 0}},
      {"Receipts", 1, {std::nullopt, 0}},
      {"", 0, {std::nullopt, 0}},
  };
  for (const auto& [text, index, expected] : cases) {
    EXPECT_EQ(reader.newFolderName(index, wordsOf(text)), expected) << text;
  }
}

}  // namespace
}  // namespace ostrin::engine
