#pragma once
// Apps named the way people say them: "chrome" for Google Chrome, "prefs" for
// System Settings, "task manager" for Activity Monitor, and with typos
// ("spotfy"). The app requests, the settings requests and the model-planned
// run use it to tell whether a request names an app. Pure; the table is built once.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::AppNames {

// A spoken name (lowercase, words separated by single spaces) to the names of
// the apps it stands for (bundle names without ".app"), in the order callers try them.
const std::map<std::string, std::vector<std::string>, std::less<>>& aliases();

// Whether the request names the app (its name as on disk, with or without ".app").
bool matches(std::string_view appName, std::string_view request);

// The edit distance between two texts in user-perceived characters, counting a
// swap of neighbours as one edit; 3 when their lengths differ by more than 2.
int distance(std::string_view first, std::string_view second);

}  // namespace ostrin::AppNames
