#pragma once
// JSON laid out for a person to read: one member or element a line, indented
// by two spaces a level, object keys in ascending order. The files the
// sandbox's stand-ins keep are written this way so that a run can be followed
// from outside with any text viewer.

#include <string>

namespace ostrin {

class JSONValue;

// Empty arrays and objects stay on one line ("[]", "{}"); scalars are written
// as JSONValue::jsonText writes them.
std::string prettyJSONText(const JSONValue& value);

}  // namespace ostrin
