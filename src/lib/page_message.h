#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zorvane {

// Marks an English wording the page shows in the person's language, so the translators' template lists it.
constexpr const char* wording(const char* id) { return id; }

// Words the host hands the page to show: the English wording with {placeholders} and the values that fill them,
// in the shape of the page's own messages, so the page fills the wording's translation in the language shown.
// Values are strings, or numbers the page writes the way its language does.
struct PageMessage {
    std::string id;
    nlohmann::json params = nlohmann::json::object();

    // The wording filled with its values: the English, for whoever reads the program's output, or a translation
    // put in its place. One pass from the left, so a value that holds braces of its own is never filled in turn.
    std::string filled() const {
        std::string filled;
        std::size_t from = 0;
        for (auto open = id.find('{'); open != std::string::npos; open = id.find('{', from)) {
            const auto close = id.find('}', open);
            if (close == std::string::npos) break;
            const auto value = params.find(id.substr(open + 1, close - open - 1));
            filled.append(id, from, open - from);
            filled += value == params.end() ? id.substr(open, close + 1 - open) : valueText(*value);
            from = close + 1;
        }
        return filled.append(id, from);
    }
    nlohmann::json toJson() const { return {{"id", id}, {"params", params}}; }

private:
    static std::string valueText(const nlohmann::json& value) {
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
};

}  // namespace zorvane
