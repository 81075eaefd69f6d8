#include "languages.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace zorvane {

namespace {

constexpr std::array kLocaleVariables{"LC_ALL", "LC_MESSAGES", "LANG"};
constexpr const char* kLanguageList = "LANGUAGE";
constexpr char kListSeparator = ':';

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

// "de_DE.UTF-8@euro" → "de-DE"; "C" and the like name no language, so they give nothing.
std::optional<std::string> languageTag(std::string_view locale) {
    if (isCLocale(locale)) return std::nullopt;
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty()) return std::nullopt;
    std::string tag(name);
    for (char& c : tag) {
        if (c == '_') c = '-';
    }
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
    if (isCLocale(locale)) return {};
    auto list = lookup(kLanguageList);
    if (list && !list->empty()) {
        auto fromList = splitList(*list);
        if (!fromList.empty()) return fromList;
    }
    auto tag = languageTag(locale);
    return tag ? std::vector<std::string>{*tag} : std::vector<std::string>{};
}

std::vector<std::string> environmentLanguages() {
    return preferredLanguages([](const std::string& name) {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

}  // namespace zorvane
