#pragma once

// The few texts the host shows itself, in the user's language: a dialog before the page is there, the file
// chooser, the page it shows once the game has stopped. They come from the translators' catalogues, cut down to
// the host's wordings when the program is built.

#include "page_message.h"
#include "result.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

class HostTexts {
public:
    HostTexts() = default;  // English, the wordings themselves

    // From catalogues as the build writes them, {"de": {"English": "Deutsch"}}, the one suiting the first of `tags`
    // (BCP 47, best first) that any suits: by language and region, else by language in any region, as the page
    // chooses its own. English when none suits or the catalogues cannot be read.
    static HostTexts chosen(std::string_view catalogues, const std::vector<std::string>& tags);

    // The translation of an English wording marked wording("..."), or the wording itself.
    std::string text(std::string_view wording) const;
    // A message's wording translated and filled with its values.
    std::string text(const PageMessage& shown) const;
    // An error's words: its own wording translated, or else its message as it came.
    std::string errorText(const Error& error) const;
    // The language shown, as a BCP 47 tag for <html lang>: "de", "pt-BR", "en".
    std::string languageTag() const;

private:
    std::string language_ = "en";
    std::map<std::string, std::string, std::less<>> messages_;
};

// The program's own catalogues, chosen for `tags`.
HostTexts programTexts(const std::vector<std::string>& tags);

}  // namespace zorvane
