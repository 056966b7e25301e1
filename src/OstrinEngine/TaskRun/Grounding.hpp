#pragma once
// Whether what a step is about to touch was asked for: every item, folder,
// new name, number and word a step carries must be accounted for by the
// person's request or by what the run itself found. The request's words and
// word forms, the values among a step's changes nobody asked for (strays) and
// the note that points the person at them, whether a call's arguments rest on
// the request, and the web addresses a call would write that nobody typed.
// Pure functions, safe from any thread.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
struct Scope;
struct ToolSpec;
}  // namespace ostrin

namespace ostrin::engine {

class World;

namespace Grounding {

struct Words {
  // The normalized request, one user-perceived character an entry, runs of
  // spaces as one space.
  std::vector<std::string> text;
  // The word forms of the request's significant words, file names left out.
  std::set<std::string> names;
  // The word forms of every word of the request, digits included.
  std::set<std::string> all;

  bool operator==(const Words&) const = default;
};

// Composed, lowercased, each white-space scalar one space.
std::string normalized(std::string_view text);
// The runs of letters, in order.
std::vector<std::string> letterRuns(std::string_view text);
// The letter runs of three or more characters that are not stop words.
std::vector<std::string> significantWords(std::string_view text);
// The word and its singular-looking forms ("libraries": library, librari, librarie).
std::set<std::string> wordForms(std::string_view word);
Words wordsIn(std::string_view text);
// The phrase is written in the text as whole words, not as a file name's stem.
bool phraseOccurs(std::string_view phrase, const std::vector<std::string>& text);

struct Stray {
  enum class What { item, destination, name };

  What what = What::item;
  // The value as the person reads it.
  std::string shown;

  bool operator==(const Stray&) const = default;
};

// The items, destinations and new names among the changes that the request,
// the named paths and the acted-on paths do not account for, each once.
std::vector<Stray> straysAmong(const std::vector<Change>& changes, const Words& words,
                               const std::set<std::string>& named, const std::set<std::string>& actedOn,
                               const Scope& scope, const World& world);
bool itemNamed(std::string_view path, const Words& words);
bool destinationNamed(std::string_view path, const Words& words);

// Every number and word of the arguments was written in the request.
bool argumentsHeld(const JSONValue::Object& arguments, const Words& words);
// Adds every text under a key "path" anywhere in the value that begins with "/".
void argumentPaths(const JSONValue& value, std::set<std::string>& paths);
// The web addresses written in the text, repeats kept.
std::vector<std::string> webAddresses(std::string_view text);
// The web addresses a call would write into its text arguments that stay on
// this computer, which the request does not write and that are not known.
std::vector<std::string> straysIn(const JSONValue::Object& arguments, const ToolSpec& spec, std::string_view request,
                                  const std::set<std::string>& known);

// "Check the new name: …. Check where they go: …. Check what it takes: …."; none for no stray.
std::optional<std::string> previewNotes(const std::vector<Stray>& strays);
// "a", "a and b", "a, b and c", "a, b, c and 2 more" for a total past three.
std::string listPhrase(const std::vector<std::string>& values, std::size_t total);

}  // namespace Grounding
}  // namespace ostrin::engine
