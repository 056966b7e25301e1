#pragma once
// The bridge between a Schema and the model server's constrained generation:
// it turns the schema into the server's constraint (wrapping every schema
// that is not an object in a one-field object, since the model answers with
// an object) and tests what comes back, so that callers only ever receive a
// value of the asked form. A failing test names the path of the offending
// value ("response.steps[0].title is missing").

#include "OstrinApple/LanguageModel/GenerationSchema.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Model/Schema.hpp"

#include <map>
#include <string>
#include <string_view>

namespace ostrin::apple {

struct GuidedSchema {
  // The schema answers are tested against, never the wrapper.
  Schema schema;
  GenerationSchema generation;
  // True when the answer stands under the member "answer" of the generated object.
  bool isWrapped = false;

  // Type names handed out while one schema is converted, with the schema each
  // names.
  using Names = std::map<std::string, Schema, std::less<>>;

  explicit GuidedSchema(Schema schema);

  // The accepted value of one generated answer (JSON text). Throws
  // ModelError::malformed: the text is not JSON, the wrapper's member is
  // missing ("response is missing"), or the value does not fit.
  JSONValue answer(std::string_view content) const;

  // The constraint for a schema converted under a name.
  static GenerationSchema dynamicSchema(const Schema& schema, const std::string& name, Names& names);
  // base, or base_2, base_3… when base names a different schema already.
  static std::string uniqueName(const std::string& base, const Schema& schema, Names& names);
  // Throws ModelError::malformed with the parser's sentence.
  static JSONValue jsonValue(std::string_view content);
  // The value as accepted by schema at path: members the schema does not name
  // dropped, absent optional fields left out. Throws ModelError::malformed.
  static JSONValue check(const JSONValue& value, const Schema& schema, const std::string& path);

  bool operator==(const GuidedSchema&) const = default;
};

}  // namespace ostrin::apple
