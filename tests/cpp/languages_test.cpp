#include "languages.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace zorvane {
namespace {

using Environment = std::map<std::string, std::string>;

EnvironmentLookup lookupIn(const Environment& environment) {
    return [environment](const std::string& name) -> std::optional<std::string> {
        auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
}

struct LanguageCase {
    const char* name;
    Environment environment;
    std::vector<std::string> expected;
};

// Named by its case alone, so the test's name stays the same from build to build.
void PrintTo(const LanguageCase& languageCase, std::ostream* out) { *out << languageCase.name; }

class PreferredLanguages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PreferredLanguages, FollowGettextsOrder) {
    EXPECT_EQ(preferredLanguages(lookupIn(GetParam().environment)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, PreferredLanguages,
    ::testing::Values(
        LanguageCase{"LangAlone", {{"LANG", "de_DE.UTF-8"}}, {"de-DE"}},
        LanguageCase{"ModifierDropped", {{"LANG", "de_DE.UTF-8@euro"}}, {"de-DE"}},
        LanguageCase{"LanguageOnly", {{"LANG", "pt"}}, {"pt"}},
        LanguageCase{"LcAllBeforeLcMessages", {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "de_DE"}}, {"fr-FR"}},
        LanguageCase{"LcMessagesBeforeLang", {{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"es-ES"}},
        LanguageCase{"EmptyLcAllSkipped", {{"LC_ALL", ""}, {"LANG", "pt_BR.UTF-8"}}, {"pt-BR"}},
        LanguageCase{"LanguageListFirst", {{"LANGUAGE", "pt_BR:fr:en"}, {"LANG", "de_DE.UTF-8"}}, {"pt-BR", "fr", "en"}},
        LanguageCase{"LanguageListEmptyEntriesSkipped", {{"LANGUAGE", ":es::"}, {"LANG", "de_DE"}}, {"es"}},
        LanguageCase{"LanguageIgnoredUnderC", {{"LANGUAGE", "fr"}, {"LANG", "C.UTF-8"}}, {"en"}},
        LanguageCase{"LanguageIgnoredWithoutLocale", {{"LANGUAGE", "fr"}}, {"en"}},
        LanguageCase{"EmptyLanguageFallsToLocale", {{"LANGUAGE", ""}, {"LANG", "es_MX.UTF-8"}}, {"es-MX"}},
        LanguageCase{"LanguageOfSeparatorsFallsToLocale", {{"LANGUAGE", ":"}, {"LANG", "de_DE"}}, {"de-DE"}},
        LanguageCase{"LanguageOfCFallsToLocale", {{"LANGUAGE", "C"}, {"LANG", "de_DE.UTF-8"}}, {"de-DE"}},
        LanguageCase{"GarbledListEntriesSkipped", {{"LANGUAGE", "xx_@@.!:fr:de_D3"}, {"LANG", "de_DE"}}, {"fr"}},
        LanguageCase{"CaseMadeCanonical", {{"LANG", "PT_br.utf8"}}, {"pt-BR"}},
        LanguageCase{"NumericArea", {{"LANG", "es_419.UTF-8"}}, {"es-419"}},
        LanguageCase{"CUtf8", {{"LANG", "C.UTF-8"}}, {"en"}},
        LanguageCase{"LcAllCUtf8", {{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"en"}},
        LanguageCase{"Posix", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {"en"}},
        LanguageCase{"GarbledLocale", {{"LANG", "xx_@@.!"}}, {"en"}},
        LanguageCase{"LocaleOfOneLetter", {{"LANG", "d_DE.UTF-8"}}, {"en"}},
        LanguageCase{"Nothing", {}, {"en"}}),
    [](const ::testing::TestParamInfo<LanguageCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace zorvane
