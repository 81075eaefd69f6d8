/*
 * Checks which language is picked from a list of preferred tags, and how wordings, errors and the
 * stopped page then read in it. The English wording is itself the lookup key, so whatever a
 * catalogue lacks falls back to the key, and no match at all means English.
 */
#include "host_texts.h"
#include "stopped_page.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// Regions are written with an underscore here but come back with a hyphen, as in pt_BR and
// "pt-BR". The "xx" entry holds markup characters to test the escaping.
constexpr const char* kCatalogues = R"({
  "de": {"Reload": "Neu laden", "cannot lock {folder}: {detail}": "{folder} kann nicht gesperrt werden: {detail}"},
  "fr": {"Reload": "Recharger"},
  "pt_BR": {"Reload": "Recarregar"},
  "xx": {"Reload": "<b>\"R&R\"</b>", "Zorvane stopped working": "Zorvane ist weg"},
  "zh_CN": {"Reload": "重新加载"},
  "zh_TW": {"Reload": "重新載入"}
})";

}  // namespace

TEST(HostTexts, TheFirstLanguageACatalogueSuitsWinsByRegionThenByLanguage) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"de-DE"}, "de"},
        {{"pt"}, "pt-BR"},
        {{"pt-PT"}, "pt-BR"},
        {{"zh-TW"}, "zh-TW"},
        {{"zh-CN"}, "zh-CN"},
        {{"fr-CA", "de"}, "fr"},
        {{"it", "es", "de-AT"}, "de"},
        {{"en-US", "de"}, "de"},
        {{"it"}, "en"},
        {{}, "en"},
    };
    // The order of tags counts before the closeness of a match: "fr-CA", "de" gives "fr", though
    // "de" would match exactly. "en-US" has no catalogue here, so the search goes on to "de".
    for (const auto& [tags, language] : cases) {
        EXPECT_EQ(HostTexts::chosen(kCatalogues, tags).languageTag(), language) << (tags.empty() ? "none" : tags[0]);
    }
}

TEST(HostTexts, AWordingNoCatalogueTranslatesIsShownInEnglish) {
    const HostTexts german = HostTexts::chosen(kCatalogues, {"de"});
    EXPECT_EQ(german.text("Reload"), "Neu laden");
    EXPECT_EQ(german.text("Open File"), "Open File");
    // Wrong shapes at each level, from the whole text down to a single translation, must all end
    // in the English wording.
    for (const char* unreadable : {"", "[]", "{\"de\": 7}", "{\"de\": {\"Reload\": 7}}", "not json"}) {
        const HostTexts texts = HostTexts::chosen(unreadable, {"de"});
        EXPECT_EQ(texts.text("Reload"), "Reload") << unreadable;
    }
}

TEST(HostTexts, AnErrorIsToldInTheLanguageWhereItsWordsAreTheProgramsOwn) {
    const HostTexts german = HostTexts::chosen(kCatalogues, {"de"});
    // The error keeps its wording and values beside the finished English message, so errorText can
    // fill the German sentence, where {folder} comes first. The detail is put in untranslated.
    const Error locked = shownError({"cannot lock {folder}: {detail}", {{"folder", "/d"}, {"detail", "Permission denied"}}});
    EXPECT_EQ(locked.message, "cannot lock /d: Permission denied") << "the program's output stays English";
    EXPECT_EQ(german.errorText(locked), "/d kann nicht gesperrt werden: Permission denied");
    EXPECT_EQ(german.errorText(Error{"Operation not permitted"}), "Operation not permitted");
    EXPECT_EQ(HostTexts().errorText(locked), "cannot lock /d: Permission denied");
}

TEST(StoppedPage, SpeaksTheLanguageItIsGivenWithItsTranslationsAsText) {
    const std::string html = stoppedPageHtml("zorvane://app/index.html", HostTexts::chosen(kCatalogues, {"xx"}));
    EXPECT_NE(html.find(R"(<html lang="xx">)"), std::string::npos);
    EXPECT_NE(html.find("<title>Zorvane ist weg</title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>Zorvane ist weg</h1>"), std::string::npos);
    // Quotes, ampersand and angle brackets must arrive as entities, or a translation could add
    // elements to the page.
    EXPECT_NE(html.find(">&lt;b&gt;&quot;R&amp;R&quot;&lt;/b&gt;</button>"), std::string::npos) << html;
    const std::string english = stoppedPageHtml("zorvane://app/index.html", HostTexts());
    EXPECT_NE(english.find(R"(<html lang="en">)"), std::string::npos);
    EXPECT_NE(english.find(R"(autofocus>Reload</button>)"), std::string::npos);
    EXPECT_NE(english.find(R"(location.replace("zorvane://app/index.html"))"), std::string::npos);
}
