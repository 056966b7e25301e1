#pragma once
// Shorthand requests rewritten into the plain sentences the readers know,
// before anything reads them: arrows, ages written with ">", bare renames,
// "mkdir", "how do you say … in French", time, document, mail and note
// shorthand, and bare moves that name files and a place but no action. Each
// step either applies or leaves the text as it is; nothing here fails, asks
// or keeps state, so every function is safe from any thread.

#include <string>
#include <string_view>

namespace ostrin::engine::Spelling {

// One request line with its shorthand rewritten.
std::string rewrite(std::string_view line);

// The time, document, mail, note, week and folder-path shorthand of a line
// (the phrase step of `rewrite`).
std::string rewritePhrases(std::string_view text);

// A message meant for someone else ("he's late") reworded to speak to them
// ("you're late"); the pronoun is "her", "him" or anything else for "them".
std::string secondPerson(std::string_view message, std::string_view pronoun);

// The request as the readers read it: its first line without the marks at
// its ends, its words mended and its shorthand rewritten; later lines as
// typed. A first line that is empty, or made only of marks, is kept as typed.
std::string respellFirstLine(std::string_view text);

}  // namespace ostrin::engine::Spelling
