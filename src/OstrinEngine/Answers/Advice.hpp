#pragma once
// Requests for advice, tips, plans and how-tos, answered by the model in a few
// short lines: whether a request is one and of which kind, the vetted
// resources the answer should recommend when it is about learning to make
// apps, the model request, and the check of the answer for recommendations
// that are not vetted, with the sentences that name them cut.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Model/ModelRequest.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
struct Writing;
}

namespace ostrin::engine {

struct Advice {
  enum class Kind {
    // An advice answer with its resources.
    advice,
    // A how-to, answered with the conversation's instructions.
    howTo,
  };

  struct Resource {
    // As the answer should name it: "Swift Playgrounds".
    std::string name;
    // What it is: "an app for Mac and iPad with interactive lessons".
    std::string about;
    // What it is for here: "to start".
    std::string use;
    // Other ways an answer may name it, lower case.
    std::vector<std::string> also;

    bool operator==(const Resource&) const = default;
  };

  Kind kind = Kind::advice;
  // In the order they are to be recommended.
  std::vector<Resource> resources;

  bool operator==(const Advice&) const = default;
};

// None when the request is no request for advice, or is a writing request
// that asks for no plan.
std::optional<Advice> adviceFor(std::string_view request);
// The resources to recommend for learning Swift, SwiftUI or Xcode.
std::vector<Advice::Resource> vettedResources(std::string_view request);

// The model request for the advice; names to avoid come from a first answer
// that named resources that are not vetted. Today's date is written in the
// English form of the locale in the given zone.
ModelRequest adviceRequest(std::string_view request, const std::vector<std::string>& namesToAvoid,
                           const Locale& locale, const Advice& advice, Date now, const TimeZone& zone);
// The same for the current date in the system's zone.
ModelRequest adviceRequest(std::string_view request, const std::vector<std::string>& namesToAvoid,
                           const Locale& locale, const Advice& advice);
ModelRequest adviceInstructions(std::string_view request, const std::vector<std::string>& namesToAvoid,
                                const std::vector<Advice::Resource>& resources, std::string_view today,
                                const Writing& writing);
// " Do not mention "A" or "B" at all."
std::string doNotMentionSentence(const std::vector<std::string>& names);

// The sites, courses and apps an advice answer names that are neither vetted
// nor named in the request, lower case, by first mention.
std::vector<std::string> adviceResources(std::string_view answer, std::string_view request,
                                         const std::vector<Advice::Resource>& resources);
// The leading capitalised name of a phrase that follows "sites like" and the like.
std::string leadingName(std::string_view phrase);
// The answer without the sentences that name any of the names; list markers kept.
std::string dropSentencesNaming(const std::vector<std::string>& names, std::string_view answer);
// The line's sentences, split after ". ", "! " and "? " but not after "e.g.", "i.e." or "etc.".
std::vector<std::string> splitSentences(std::string_view line);

}  // namespace ostrin::engine

template <>
struct std::hash<ostrin::engine::Advice::Resource> {
  std::size_t operator()(const ostrin::engine::Advice::Resource& value) const noexcept;
};
template <>
struct std::hash<ostrin::engine::Advice> {
  std::size_t operator()(const ostrin::engine::Advice& value) const noexcept;
};
