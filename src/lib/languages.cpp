#include "languages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace zorvane {

namespace {

constexpr std::array kLocaleVariables{"LC_ALL", "LC_MESSAGES", "LANG"};
constexpr const char* kLanguageList = "LANGUAGE";
constexpr char kListSeparator = ':';
// The page's own language, shown whenever the environment names none it can read.
constexpr const char* kFallbackLanguage = "en";

bool isCLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

std::string localeInForce(const EnvironmentLookup& lookup) {
    for (const char* name : kLocaleVariables) {
        auto value = lookup(name);
        if (value && !value->empty()) return *value;
    }
    return {};
}

bool isLetters(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool isDigits(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

// ISO 639's two or three letters; a territory is ISO 3166's two letters or a UN M49 area's three digits.
bool isLanguageCode(std::string_view code) { return (code.size() == 2 || code.size() == 3) && isLetters(code); }
bool isTerritoryCode(std::string_view code) {
    return (code.size() == 2 && isLetters(code)) || (code.size() == 3 && isDigits(code));
}

// "de_DE.UTF-8@euro" → "de-DE". "C" and the like name no language, and a name that is not language[_territory]
// gives nothing either: the web view would report it to the page as it is, and no date or number can be written
// in it.
std::optional<std::string> languageTag(std::string_view locale) {
    if (isCLocale(locale)) return std::nullopt;
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const auto cut = name.find_first_of("_-");
    const std::string_view language = name.substr(0, cut);
    const std::string_view territory = cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1);
    if (!isLanguageCode(language)) return std::nullopt;
    if (cut != std::string_view::npos && !isTerritoryCode(territory)) return std::nullopt;
    std::string tag;
    for (char c : language) tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (territory.empty()) return tag;
    tag += '-';
    for (char c : territory) tag += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tag;
}

std::vector<std::string> splitList(std::string_view list) {
    std::vector<std::string> parts;
    while (true) {
        auto end = list.find(kListSeparator);
        if (auto tag = languageTag(list.substr(0, end))) parts.push_back(*tag);
        if (end == std::string_view::npos) return parts;
        list.remove_prefix(end + 1);
    }
}

}  // namespace

std::vector<std::string> preferredLanguages(const EnvironmentLookup& lookup) {
    std::string locale = localeInForce(lookup);
    if (isCLocale(locale)) return {kFallbackLanguage};
    auto list = lookup(kLanguageList);
    if (list && !list->empty()) {
        auto fromList = splitList(*list);
        if (!fromList.empty()) return fromList;
    }
    auto tag = languageTag(locale);
    return {tag.value_or(kFallbackLanguage)};
}

std::vector<std::string> environmentLanguages() {
    return preferredLanguages([](const std::string& name) {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

}  // namespace zorvane
