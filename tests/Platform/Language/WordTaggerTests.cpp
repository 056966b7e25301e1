#include "Platform/Language/WordTagger.hpp"

#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ostrin::platform {
namespace {

using LexicalClass = WordTagger::LexicalClass;
using NameType = WordTagger::NameType;

// A few entries of each database file, as the files write them; each file
// opens with its licence lines, and a line that is no entry is passed over.
WordTagger::Files sampleFiles() {
  WordTagger::Files files;
  const std::string licence = "  1 This software and database is being provided to you, the LICENSEE, by  \n";
  files.nounIndex = licence +
                    "buy n 1 3 @ ~ + 1 0 13253751  \n"
                    "einstein n 2 3 @ ~ + 2 0 10954498 10126926  \n"
                    "flight n 9 3 @ ~ + 9 6 08220534 00302394 03363059 00058743 08220440 05625210 11481334 08220620 "
                    "00301192  \n"
                    "holiday n 2 3 @ ~ + 2 2 15137890 15183428  \n"
                    "list n 2 4 @ ~ %p + 2 2 06481320 05068080  \n"
                    "milk n 4 5 @ ~ #p %s + 4 2 07844042 05399034 09354780 07844604  \n"
                    "nato n 1 3 @ %m %p 1 0 08174398  \n"
                    "new_york n 3 4 @ #p %p - 3 2 09119277 09117351 09118181  \n"
                    "open n 4 2 @ + 4 2 08632423 08613733 07465159 05612809  \n"
                    "paris n 4 7 @ #m #p %m %p + ; 4 1 08932568 12469372 09500217 09145751  \n"
                    "photo n 1 2 @ ~ 1 1 03925226  \n"
                    "price n 7 3 @ ~ + 7 5 05145118 13303315 05163807 05141683 07167041 13303759 11246408  \n"
                    "roman n 3 4 @ ~ #m + 3 1 09716933 09717047 06827503  \n"
                    "vienna n 1 3 @ #p - 1 1 08846324  \n"
                    "not an entry\n";
  files.verbIndex = licence +
                    "buy v 5 8 ! @ ~ * ^ $ + ; 5 2 02207224 02284114 02646757 02212121 00683688  \n"
                    "delete v 3 4 @ ~ + ; 3 0 01549205 00999833 00200863  \n"
                    "holiday v 1 3 @ ~ + 1 0 02708707  \n"
                    "list v 5 4 @ ~ $ + 5 2 00945871 02472223 02039031 02038809 00946773  \n"
                    "milk v 3 4 @ ~ $ + 3 2 00194170 01164924 00194373  \n"
                    "open v 11 7 ! @ ~ > ^ + ; 11 9 01346021 02426171 01346822 02425462 01579831 00539936 00540101 "
                    "02744651 01077905 02358052 02140648  \n"
                    "price v 2 3 @ ~ + 2 1 02351028 00721907  \n";
  files.adjectiveIndex = licence +
                         "cheap a 4 4 ! & + ; 4 3 00934199 02393792 02346014 01113114  \n"
                         "open a 21 5 ! & ^ + ; 21 14 01652380 01652902 01886621 01861911 01654377 00185509 02003358 "
                         "02523665 02232113 01659117 01659999 02130822 02087179 01449354 01985248 01704762 02474877 "
                         "02361541 01622505 01310273 00036254  \n"
                         "roman a 4 3 \\ + ; 4 2 02921570 02921326 02922087 02921754  \n";
  files.adverbIndex = licence;
  files.verbExceptions = "bought buy\n";
  files.adjectiveExceptions = "cheapest cheap\n";
  files.nounSynsets =
      licence +
      "08846324 15 n 03 Vienna 0 Austrian_capital 0 capital_of_Austria 0 003 @i 08691669 n 0000 #p 08845555 n 0000 "
      "-r 07880458 n 0000 | the capital and largest city of Austria  \n"
      "10126926 18 n 05 genius 0 mastermind 1 brain 0 brainiac 0 Einstein 1 003 @ 09621545 n 0000 + 01335156 a 0301 "
      "~ 10479783 n 0000 | someone who has exceptional intellectual ability and originality  \n"
      "10954498 18 n 02 Einstein 0 Albert_Einstein 0 002 @i 10428004 n 0000 + 03031248 a 0101 | physicist born in "
      "Germany  \n"
      "09716933 18 n 01 Roman 0 003 @ 09716047 n 0000 #m 08806897 n 0000 + 02921570 a 0101 | a resident of modern "
      "Rome  \n"
      "08174398 14 n 02 North_Atlantic_Treaty_Organization 0 NATO 0 002 @ 08294696 n 0000 %p 08174167 n 0000 | an "
      "international organization  \n"
      "09119277 15 n 03 New_York 1 New_York_City 0 Greater_New_York 0 001 @i 08524735 n 0000 | the largest city in "
      "New York State  \n"
      "09117351 15 n 04 New_York 0 New_York_State 0 Empire_State 0 NY 0 001 @i 08655464 n 0000 | a Mid-Atlantic "
      "state  \n"
      "09118181 15 n 01 New_York 2 002 @i 09048460 n 0000 -r 01279120 n 0000 | one of the British colonies  \n"
      "08932568 15 n 04 Paris 0 City_of_Light 0 French_capital 0 capital_of_France 0 001 @i 08691669 n 0000 | the "
      "capital of France  \n"
      "12469372 20 n 02 Paris 0 genus_Paris 0 001 @ 11744859 n 0000 | sometimes placed in subfamily Trilliaceae  \n";
  return files;
}

const WordTagger& sampleTagger() {
  static const WordTagger tagger(sampleFiles());
  return tagger;
}

std::vector<std::optional<LexicalClass>> classesOf(const WordTagger& tagger, std::string_view text) {
  std::vector<std::optional<LexicalClass>> classes;
  for (const auto& word : tagger.lexicalClasses(text)) classes.push_back(word.lexicalClass);
  return classes;
}

TEST(WordTagger, AWordTakesItsMostFrequentClassAndTheFirstWordCanBeACommand) {
  const auto N = LexicalClass::noun, V = LexicalClass::verb, A = LexicalClass::adjective;
  const struct {
    std::string_view text;
    std::vector<std::optional<LexicalClass>> classes;
  } cases[] = {
      {"buy milk", {V, N}},          // milk is as often a verb as a noun: nouns win
      {"delete photos", {V, N}},     // a verb only; a plural comes off its ending
      {"holiday photos", {N, N}},    // holiday is a verb too, but a rarer one
      {"Bought flights", {V, N}},    // a verb's irregular form from the exception list
      {"cheapest flights", {A, N}},  // and an adjective's
      {"open photos", {V, N}},       // a command first, though mostly an adjective
      {"photos open", {N, A}},       // the same word later is its most frequent class
      {"please open photos", {LexicalClass::interjection, V, N}},
      {"list prices", {V, N}},  // first, a tie with the noun goes to the verb
      {"price list", {N, N}},
      {"milk prices", {V, N}},
  };
  for (const auto& c : cases) EXPECT_EQ(classesOf(sampleTagger(), c.text), c.classes) << c.text;
}

// The lines of a text in reverse order, a line that is no entry among them.
std::string reversedWithJunk(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::reverse(lines.begin(), lines.end());
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lines.size() / 2), "zz no entry");
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

TEST(WordTagger, FindsEntriesWhateverTheOrderOfTheFilesItIsGiven) {
  auto files = sampleFiles();
  for (std::string* text : {&files.nounIndex, &files.verbIndex, &files.adjectiveIndex, &files.verbExceptions,
                            &files.adjectiveExceptions}) {
    *text = reversedWithJunk(*text);
  }
  const WordTagger shuffled(files);
  for (const char* text : {"buy milk", "delete photos", "Bought flights", "cheapest flights", "open photos",
                           "photos open", "list prices", "price list", "zxqv roman", "flights to Vienna"}) {
    EXPECT_EQ(classesOf(shuffled, text), classesOf(sampleTagger(), text)) << text;
  }
}

TEST(WordTagger, TheSystemDatabaseAnswersAsItsFilesReadWhole) {
  const WordTagger* mapped = WordTagger::system();
  const std::filesystem::path folder(WordTagger::systemFolder);
  if (!std::filesystem::exists(folder / "index.noun")) {
    EXPECT_EQ(mapped, nullptr);
    return;
  }
  ASSERT_NE(mapped, nullptr);
  const auto read = [&](const char* name) {
    std::ifstream file(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  WordTagger::Files files{read("index.noun"), read("index.verb"), read("index.adj"), read("index.adv"),
                          read("noun.exc"),   read("verb.exc"),   read("adj.exc"),   read("adv.exc"),
                          read("data.noun")};
  // Every 97th lemma of each index and inflected form of each exception list,
  // as a request's first word and as a later one.
  std::vector<std::string> words{"zxqv", "aardvarks", "zygotes", "a", "zzz"};
  std::vector<std::string> lemmas;
  for (const std::string* text : {&files.nounIndex, &files.verbIndex, &files.adjectiveIndex, &files.adverbIndex,
                                  &files.nounExceptions, &files.verbExceptions, &files.adjectiveExceptions}) {
    const bool index = text == &files.nounIndex || text == &files.verbIndex || text == &files.adjectiveIndex ||
                       text == &files.adverbIndex;
    std::istringstream in(*text);
    std::size_t i = 0;
    for (std::string line; std::getline(in, line); ++i) {
      if (i % 97 != 0 || line.empty() || line.front() == ' ') continue;
      words.push_back(line.substr(0, line.find(' ')));
      if (index) lemmas.push_back(words.back());
    }
  }
  const WordTagger whole(std::move(files));
  for (const auto& word : lemmas) {
    // Every lemma of plain letters is known; the database's own files are
    // searched, not a copy.
    if (word.size() < 3 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    const auto classes = classesOf(*mapped, word);
    EXPECT_TRUE(classes.size() == 1 && classes.front()) << word;
  }
  for (auto word : words) {
    std::replace(word.begin(), word.end(), '_', ' ');
    const std::string text = word + " then " + word;
    EXPECT_EQ(classesOf(*mapped, text), classesOf(whole, text)) << text;
  }
}

TEST(WordTagger, NamesReadWhereTheIndexPointsAreThoseOfTheWholeDataFile) {
  const WordTagger* mapped = WordTagger::system();
  const std::filesystem::path folder(WordTagger::systemFolder);
  if (!mapped) GTEST_SKIP() << "the lexical database is not installed";
  const auto read = [&](const char* name) {
    std::ifstream file(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  const std::string synsets = read("data.noun");
  // One more licence line moves every synset off the offset it begins with,
  // so this copy reads the data file whole.
  WordTagger::Files files{read("index.noun"), read("index.verb"), read("index.adj"), read("index.adv"),
                          read("noun.exc"),   read("verb.exc"),   read("adj.exc"),   read("adv.exc"),
                          "  0 moved\n" + synsets};
  const WordTagger whole(std::move(files));
  // The capitalised words of every 61st synset, as a name is written and as
  // it is typed in lower case, alone and among other words.
  std::vector<std::string> texts{"photos of Vienna", "new york flights", "Albert Einstein", "zxqv"};
  std::istringstream in(synsets);
  std::size_t i = 0;
  for (std::string line; std::getline(in, line); ++i) {
    if (i % 61 != 0 || line.empty() || line.front() == ' ') continue;
    std::istringstream fields(line);
    std::string offset, file, type, count, word;
    fields >> offset >> file >> type >> count >> word;
    if (word.empty() || word.front() < 'A' || word.front() > 'Z') continue;
    word = word.substr(0, word.find('('));
    std::replace(word.begin(), word.end(), '_', ' ');
    std::string lower = word;
    for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    texts.insert(texts.end(), {"photos of " + word, lower + " photos", word});
  }
  ASSERT_GT(texts.size(), 300u);
  std::size_t named = 0;
  for (const auto& text : texts) {
    const auto names = mapped->names(text);
    EXPECT_EQ(names, whole.names(text)) << text;
    named += names.size();
  }
  EXPECT_GT(named, 50u) << "the sample holds names";
}

TEST(WordTagger, ClosedClassesNumbersContractionsAndUnknownWords) {
  const auto N = LexicalClass::noun, V = LexicalClass::verb;
  const auto words = sampleTagger().lexicalClasses("the flights to Vienna, in 2025!");
  ASSERT_EQ(words.size(), 6u);
  EXPECT_EQ(words[0], (WordTagger::Word{"the", LexicalClass::determiner}));
  EXPECT_EQ(words[3], (WordTagger::Word{"Vienna", N}));
  EXPECT_EQ(words[4], (WordTagger::Word{"in", LexicalClass::preposition}));
  EXPECT_EQ(words[5], (WordTagger::Word{"2025", LexicalClass::number}));

  EXPECT_EQ(classesOf(sampleTagger(), "don't buy"),
            (std::vector<std::optional<LexicalClass>>{V, LexicalClass::adverb, V}));
  EXPECT_EQ(classesOf(sampleTagger(), "it\u2019s milk"),
            (std::vector<std::optional<LexicalClass>>{LexicalClass::pronoun, V, N}));
  EXPECT_EQ(classesOf(sampleTagger(), "Sam's photos"),
            (std::vector<std::optional<LexicalClass>>{std::nullopt, LexicalClass::particle, N}));
  EXPECT_EQ(classesOf(sampleTagger(), "zxqv quarterly"),
            (std::vector<std::optional<LexicalClass>>{std::nullopt, std::nullopt}));
  EXPECT_TRUE(sampleTagger().lexicalClasses(" ?! ").empty());
}

TEST(WordTagger, FindsNamesOfPeoplePlacesAndOrganizations) {
  using Names = std::vector<WordTagger::Name>;
  const struct {
    std::string_view text;
    Names names;
  } cases[] = {
      {"flights to Vienna", {{"Vienna", NameType::placeName}}},
      {"vienna flights", {{"vienna", NameType::placeName}}},      // known only as a name
      {"new york flights", {{"new york", NameType::placeName}}},  // the words of one name joined
      {"photos of Albert Einstein", {{"Albert Einstein", NameType::personalName}}},
      {"photos of Einstein", {{"Einstein", NameType::personalName}}},
      {"nato summit", {{"nato", NameType::organizationName}}},
      {"flights to Paris", {{"Paris", NameType::placeName}}},  // a capital mid-text makes it a name
      {"paris flights", {}},                                   // lower case, and also a plant's genus
      {"Paris flights", {}},                                   // first, a capital proves nothing
      {"Roman photos of a Roman", {}},                         // a kind of person is no name
      {"Vienna's opera", {{"Vienna", NameType::placeName}}},
  };
  for (const auto& c : cases) EXPECT_EQ(sampleTagger().names(c.text), c.names) << c.text;
}

TEST(WordTagger, ReadsTheDatabaseFilesOfAFolder) {
  TemporaryFolder folder;
  const auto files = sampleFiles();
  folder.file("index.noun", files.nounIndex);
  folder.file("index.verb", files.verbIndex);
  folder.file("index.adj", files.adjectiveIndex);
  folder.file("index.adv", files.adverbIndex);
  folder.file("noun.exc", files.nounExceptions);
  folder.file("verb.exc", files.verbExceptions);
  folder.file("adj.exc", files.adjectiveExceptions);
  folder.file("adv.exc", files.adverbExceptions);
  EXPECT_FALSE(WordTagger::fromFolder(folder.path())) << "the noun synsets are missing";
  folder.file("data.noun", files.nounSynsets);
  const auto tagger = WordTagger::fromFolder(folder.path());
  ASSERT_TRUE(tagger);
  EXPECT_EQ(classesOf(*tagger, "bought photos"),
            (std::vector<std::optional<LexicalClass>>{LexicalClass::verb, LexicalClass::noun}));
  EXPECT_EQ(tagger->names("photos of Vienna"), (std::vector<WordTagger::Name>{{"Vienna", NameType::placeName}}));
}

}  // namespace
}  // namespace ostrin::platform
