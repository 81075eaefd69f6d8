#include "host_texts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

namespace zorvane {

namespace {

struct LanguageParts {
    std::string language;
    std::string region;
};

// "pt_BR", "pt-br", "de" → its language in lower case and its region in upper case.
LanguageParts partsOf(std::string_view code) {
    const auto cut = code.find_first_of("-_.@");
    std::string language(code.substr(0, cut));
    std::string region;
    if (cut != std::string_view::npos) {
        const auto rest = code.substr(cut + 1);
        region = std::string(rest.substr(0, rest.find_first_of("-_.@")));
    }
    std::ranges::transform(language, language.begin(), [](unsigned char c) { return std::tolower(c); });
    std::ranges::transform(region, region.begin(), [](unsigned char c) { return std::toupper(c); });
    return {std::move(language), std::move(region)};
}

std::optional<std::string> bestLanguage(const nlohmann::json& catalogues, const std::vector<std::string>& tags) {
    for (const auto& tag : tags) {
        const auto wanted = partsOf(tag);
        std::optional<std::string> sameLanguage;
        for (const auto& [code, messages] : catalogues.items()) {
            const auto offered = partsOf(code);
            if (offered.language != wanted.language) continue;
            if (offered.region == wanted.region) return code;
            if (!sameLanguage) sameLanguage = code;
        }
        if (sameLanguage) return sameLanguage;
    }
    return std::nullopt;
}

}  // namespace

HostTexts HostTexts::chosen(std::string_view catalogues, const std::vector<std::string>& tags) {
    HostTexts texts;
    const auto parsed = nlohmann::json::parse(catalogues, nullptr, false);
    if (!parsed.is_object()) return texts;
    const auto language = bestLanguage(parsed, tags);
    if (!language || !parsed[*language].is_object()) return texts;
    texts.language_ = *language;
    for (const auto& [id, translation] : parsed[*language].items()) {
        if (translation.is_string()) texts.messages_.emplace(id, translation.get<std::string>());
    }
    return texts;
}

std::string HostTexts::text(std::string_view wording) const {
    const auto found = messages_.find(wording);
    return found != messages_.end() ? found->second : std::string(wording);
}

std::string HostTexts::text(const PageMessage& shown) const { return PageMessage{text(shown.id), shown.params}.filled(); }

std::string HostTexts::errorText(const Error& error) const { return error.shown ? text(*error.shown) : error.message; }

std::string HostTexts::languageTag() const {
    std::string tag = language_;
    std::ranges::replace(tag, '_', '-');
    return tag;
}

}  // namespace zorvane
