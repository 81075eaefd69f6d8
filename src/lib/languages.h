#pragma once

// The languages the user's environment asks for, in the tags the web view takes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

// Looks up an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The user's languages, best first, as BCP 47 tags for the web view ("de-DE", "pt"), read as gettext reads
// them: LANGUAGE's colon-separated list, unless the locale in force (the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty) is the C locale, which gettext never translates; else that locale alone. Codesets
// and modifiers are dropped ("de_DE.UTF-8@euro" is "de-DE"), and a name that is not language[_territory] is
// passed over. Never empty: English, the language the page then shows, when no language is named, since the web
// view would otherwise tell the page its own idea, such as "C", which is no tag dates can be written in.
std::vector<std::string> preferredLanguages(const EnvironmentLookup& lookup);

// The same from this process's environment.
std::vector<std::string> environmentLanguages();

}  // namespace zorvane
