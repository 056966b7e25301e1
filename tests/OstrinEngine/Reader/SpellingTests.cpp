#include "OstrinEngine/Reader/Spelling.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace ostrin::engine {
namespace {

struct SpellingCase {
  const char* input;
  const char* output;
};

void expectAll(const std::vector<SpellingCase>& cases, std::string (*rewriting)(std::string_view)) {
  for (const auto& [input, output] : cases) EXPECT_EQ(rewriting(input), output) << "for: " << input;
}

TEST(Spelling, RewritesArrows) {
  expectAll(
      {
          // An action before the arrow takes the arrow as "to", and nothing else runs.
          {"convert notes.docx -> pdf", "convert notes.docx to pdf"},
          {"Summarize a.txt --> b.txt", "Summarize a.txt to b.txt"},
          {"Work <- report.pdf", "move report.pdf to Work"},
          {"report.pdf -> Work", "move the report.pdf into a new folder called Work"},
          {"report.pdf \u2192 Work", "move the report.pdf into a new folder called Work"},
          {"report.pdf -> Work and zip it", "move the report.pdf into a new folder called Work, then zip it"},
          {"Downloads: old scans -> Archive, zip it",
           "move the old scans in downloads into a new folder called Archive in downloads, then zip it in downloads"},
          // A remainder that names its own place gets no place added.
          {"Downloads: scans -> Archive, copy it to Desktop",
           "move the scans in downloads into a new folder called Archive in downloads, then copy it to Desktop"},
          // A known place is not a new folder.
          {"photos -> Desktop", "move photos to Desktop"},
          // A standing request is left to the later readers.
          {"report.pdf -> Work, every Monday", "move report.pdf to Work, every Monday"},
          // "a folder …" and a request that begins with its verb are not new folders.
          {"invoices -> a folder", "move invoices to a folder"},
          {"copy invoices -> Work", "copy invoices to Work"},
      },
      Spelling::rewrite);
}

TEST(Spelling, RewritesAgesRenamesAndNewFolders) {
  expectAll(
      {
          {"files > 30 days old", "files older than 30 days"},
          {"> 1 week", "older than 1 weeks"},
          {"  files   >2 MONTHS  ", "files older than 2 MONTHs"},
          {"a.txt to b.txt", "rename a.txt to b.txt"},
          {"rename a.txt b.txt", "rename a.txt to b.txt"},
          {"RENAME My Report.PDF Final.pdf", "rename My Report.PDF to Final.pdf"},
          // A path on either side is not a bare rename.
          {"a.txt to Work/b.txt", "move a.txt to Work/b.txt"},
          {"mkdir Projects", "make a new folder called Projects"},
          {"new folder Reports on my Desktop, then move the invoices into it",
           "make a new folder called Reports in Desktop, then move the invoices into it"},
          {"mkdir desktop/Projects", "make a new folder called Projects in desktop"},
          {"mkdir Documents/Projects", "make a new folder called Projects in documents"},
          // A nested path is left whole, and no later step runs.
          {"mkdir a/b", "mkdir a/b"},
          {"mkdir desktop/a/b", "mkdir desktop/a/b"},
          {"new folder called Plans", "new folder called Plans"},
          {"mkdir in Desktop", "mkdir in Desktop"},
      },
      Spelling::rewrite);
}

TEST(Spelling, ReadsAMoveToTheTrashAsTrashing) {
  expectAll(
      {
          {"move them to the Trash", "trash them"},
          {"please put the old PDFs in the bin", "please trash the old PDFs"},
          {"move the screenshots into my trash", "trash the screenshots"},
          {"move the screenshots to Trash Talk", "move the screenshots to Trash Talk"},
      },
      Spelling::rewrite);
}

TEST(Spelling, RewritesAskingHowToSayAPhrase) {
  expectAll(
      {
          {"how do you say thank you in Japanese?", "Translate \u201Cthank you\u201D into Japanese."},
          {"what's \u201Cgood morning\u201D in FRENCH", "Translate \u201Cgood morning\u201D into French."},
          {"cheers in irish", "Translate \u201Ccheers\u201D into Irish."},
          // The person's things, or a request verb, are not a phrase to say.
          {"translate my notes into french", "translate my notes into french"},
          {"translate the files into german", "translate the files into german"},
          {"change language to german", "change language to german"},
          {"how do you say hello in Klingon", "how do you say hello in Klingon"},
      },
      Spelling::rewrite);
}

TEST(Spelling, AddsMoveToABareFileRequest) {
  expectAll(
      {
          {"photos to desktop", "move photos to desktop"},
          {"invoices to Work/2024", "move invoices to Work/2024"},
          {"the invoice into my documents", "move the invoice into my documents"},
          {"notes.txt onto Work", "move notes.txt onto Work"},
          // A pointer word, two sentences, no file word, or an action already said.
          {"it to desktop", "it to desktop"},
          {"Hi. photos to desktop", "Hi. photos to desktop"},
          {"report to Work", "report to Work"},
          {"photos to Work", "photos to Work"},
          {"copy photos to desktop", "copy photos to desktop"},
          {"send photos to desktop", "send photos to desktop"},
          {"photos", "photos"},
          // "to" inside a word is not the joint.
          {"photos tomorrow desktop", "photos tomorrow desktop"},
          {"", ""},
          {"   ", ""},
      },
      Spelling::rewrite);
}

TEST(Spelling, RewritesPhraseShorthandAsTheLastStepButOne) {
  expectAll(
      {
          {"remind me at five", "remind me at 5"},
          {"next weak invoices to desktop", "move next week invoices to desktop"},
          {"move the report to my desktop/Invoices", "move the report to a folder called Invoices in desktop"},
      },
      Spelling::rewrite);
}

TEST(Spelling, WritesNumberWordsAndClockShorthandAsTimes) {
  expectAll(
      {
          {"remind me at five", "remind me at 5"},
          {"Remind me AT Five", "Remind me AT 5"},
          {"five o'clock", "5 o'clock"},
          {"in five days", "in five days"},
          {"at five files", "at five files"},
          {"from two of them", "from two of them"},
          {"call mom at six in the evening", "call mom at 6pm"},
          {"7:30 in the morning", "7:30am"},
          {"10 tonight", "10pm"},
          {"9 at night", "9pm"},
          {"meeting friday 3", "meeting friday at 3"},
          {"friday 3pm", "friday 3pm"},
          {"friday 3 pm", "friday 3 pm"},
          {"friday 12th", "friday 12th"},
          {"friday 3 march", "friday 3 march"},
          {"friday 3:30", "friday 3:30"},
          {"lunch tomorrow pm", "lunch tomorrow afternoon"},
          {"tomorrow am", "tomorrow morning"},
          {"next weak", "next week"},
          {"weak signal", "weak signal"},
      },
      Spelling::rewritePhrases);
}

TEST(Spelling, RewritesDocumentMailAndNoteShorthand) {
  expectAll(
      {
          {"doc: Q3 results summary", "write a summary of Q3 results as a document"},
          {"could you make me a one-page pdf summarizing the meeting notes?",
           "could you write a summary of the meeting notes as a document"},
          {"text Sam to let him know he's late", "text Sam, saying you're late"},
          {"email Anna letting her know her order shipped", "email Anna, saying your order shipped"},
          {"message Jo to let her know I'll see her tomorrow", "message Jo, saying I'll see you tomorrow"},
          {"tell the team to let them know they're done", "tell the team, saying you're done"},
          {"reply to the group, just letting everyone know the office is closed",
           "reply to the group, saying the office is closed"},
          {"drop Sam a quick line", "email Sam"},
          {"please drop Sam Lee an email", "please email Sam Lee"},
          {"please write mom an email about dinner", "please write an email to mom about dinner"},
          {"email Sam - running late", "email to Sam: running late"},
          {"new note", "make a note"},
          {"new note about cats", "new note about cats"},
          {"note 'Groceries': eggs, milk", "write a note called Groceries: eggs, milk"},
          {"create a note called Ideas saying try the new cafe", "write a note called Ideas: try the new cafe"},
          {"jot call the bank on my todo note", "add call the bank to my todo note"},
          {"shopping note += bread", "add 'bread' to my shopping note"},
          {"move the report to my desktop/Invoices", "move the report to a folder called Invoices in desktop"},
          {"move the report to desktop/Invoices and zip it",
           "move the report to a folder called Invoices in desktop and zip it"},
          {"move the report to desktop/a/b", "move the report to desktop/a/b"},
      },
      Spelling::rewritePhrases);
}

TEST(Spelling, SpeaksAMessageToThePersonItIsFor) {
  struct PronounCase {
    const char* message;
    const char* pronoun;
    const char* spoken;
  };
  const PronounCase cases[] = {
      {"she's late and she doesn't know", "her", "you're late and you don't know"},
      {"I'll call her", "her", "I'll call you"},
      {"her car is ready", "her", "your car is ready"},
      {"I saw her today", "her", "I saw you today"},
      {"the book is hers", "her", "the book is yours"},
      {"He said his train was late", "him", "you said your train was late"},
      {"I'll meet him at noon", "him", "I'll meet you at noon"},
      {"their bags are theirs", "them", "your bags are yours"},
      {"they'll see them", "everyone", "you'll see you"},
      // Only the marker, or a word already in capitals, is settled as "her".
      {"HER car", "him", "your car"},
      {"the theme", "them", "the theme"},
  };
  for (const auto& [message, pronoun, spoken] : cases) {
    EXPECT_EQ(Spelling::secondPerson(message, pronoun), spoken) << "for: " << message;
  }
}

TEST(Spelling, RespellsOnlyTheFirstLine) {
  expectAll(
      {
          {"", ""},
          {"\nphotos to desktop", "\nphotos to desktop"},
          {"photos to desktop?", "move photos to desktop"},
          {"\u201Cphotos to desktop\u201D\nphotos to desktop", "move photos to desktop\nphotos to desktop"},
          {"mkdir Projects.\n\na.txt", "make a new folder called Projects\n\na.txt"},
          // A line of marks alone is read as typed.
          {"?", "?"},
          {"?!\nmore", "?!\nmore"},
          // Words are mended before the shorthand is read.
          {"remind me tmrw at five", "remind me tomorrow at 5"},
      },
      Spelling::respellFirstLine);
}

// The arrow and note shorthands are tried only on a text that has an arrow,
// or may have the word "note" in some case; these requests on either side of
// those checks read as they did when every pattern was tried on every text.
TEST(Spelling, TriesArrowAndNoteShorthandOnlyWhereTheyCanMatch) {
  expectAll(
      {
          {"report.pdf => Work", "move the report.pdf into a new folder called Work"},
          {"report.pdf \u2192Work", "move the report.pdf into a new folder called Work"},
          {"Convert notes.docx => pdf", "Convert notes.docx to pdf"},
          {"summarize a.txt \u2192 b.txt", "summarize a.txt to b.txt"},
          {"old scans - > Archive", "old scans - > Archive"},
          {"what is the capital of france", "what is the capital of france"},
          {"what is 12 times 7", "what is 12 times 7"},
          {"photos to desktop", "move photos to desktop"},
          {"jot eggs on my shopping NOTE", "add eggs to my shopping NOTE"},
          {"shopping note += bread", "add 'bread' to my shopping note"},
          {"NEW NOTE", "make a note"},
          {"caf\u00E9 note += croissant", "add 'croissant' to my caf\u00E9 note"},
          {"notes to desktop", "notes to desktop"},
      },
      Spelling::rewrite);
}

TEST(Spelling, RewritesFromManyThreadsAlike) {
  std::vector<std::thread> threads;
  std::vector<std::string> results(8);
  for (std::size_t i = 0; i < results.size(); ++i) {
    threads.emplace_back([&results, i] { results[i] = Spelling::rewrite("Downloads: old scans -> Archive, zip it"); });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) {
    EXPECT_EQ(result,
              "move the old scans in downloads into a new folder called Archive in downloads, then zip it in downloads");
  }
}

}  // namespace
}  // namespace ostrin::engine
