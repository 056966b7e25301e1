#include "OstrinSpec/Language/NameWords.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <set>

namespace ostrin {

const std::map<std::string, std::vector<std::string>, std::less<>>& nameWordFamilies() {
  static const std::map<std::string, std::vector<std::string>, std::less<>> families{
      {"invoice", {"inv"}},
      {"receipt", {"rcpt"}},
  };
  return families;
}

bool nameWordMatches(std::string_view phrase, std::string_view name, bool takeWhole) {
  const std::vector<std::string> said = matchingWords(phrase);
  const std::vector<std::string> named = fileNameWords(name, takeWhole);
  if (said.empty() || named.empty()) return false;

  if (said.size() == 1) {
    const auto& families = nameWordFamilies();
    if (const auto family = families.find(said.front()); family != families.end()) {
      const auto& members = family->second;
      const bool abbreviated = std::any_of(named.begin(), named.end(), [&](const std::string& word) {
        return std::find(members.begin(), members.end(), word) != members.end();
      });
      if (abbreviated) return true;
    }
  }

  if (std::search(named.begin(), named.end(), said.begin(), said.end()) != named.end()) return true;

  std::string joined;
  for (const auto& word : said) joined += word;
  const std::size_t joinedLength = characterCount(joined);
  if (joinedLength < 3) return false;
  constexpr std::size_t mostWords = 4;
  for (std::size_t start = 0; start < named.size(); ++start) {
    std::string run;
    for (std::size_t i = start; i < named.size() && i < start + mostWords; ++i) {
      run += named[i];
      if (run == joined) return true;
      if (characterCount(run) >= joinedLength) break;
    }
  }
  return false;
}

bool isNamePhrase(std::string_view phrase, std::string_view name, bool takeWhole) {
  const std::vector<std::string> said = matchingWords(phrase);
  if (said.size() < 2) return false;
  if (std::any_of(said.begin(), said.end(), [](const std::string& word) { return characterCount(word) < 3; })) {
    return false;
  }
  const std::vector<std::string> words = fileNameWords(name, takeWhole);
  const std::set<std::string, std::less<>> named(words.begin(), words.end());
  return std::all_of(said.begin(), said.end(), [&](const std::string& word) { return named.contains(word); });
}

}  // namespace ostrin
