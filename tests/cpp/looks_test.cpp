// The desktop's words for a colour preference, and the page's word for the look it shows.
#include "commands.h"
#include "looks.h"
#include "off_thread.h"
#include "storage_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace zorvane;
using json = nlohmann::json;

TEST(DesktopLook, ThePortalsColorSchemeNamesALookOnlyForDarkOrLight) {
    const std::pair<std::uint32_t, std::optional<Look>> cases[] = {
        {0, std::nullopt}, {1, Look::dark}, {2, Look::light}, {3, std::nullopt}, {0xFFFFFFFF, std::nullopt}};
    for (const auto& [scheme, look] : cases) EXPECT_EQ(lookOfColorScheme(scheme), look) << scheme;
}

TEST(DesktopLook, GtksSettingsPreferDarkForADarkVariantOrThemeAndLightForAnyOtherNamedTheme) {
    struct Case {
        bool prefersDark;
        const char* theme;
        std::optional<Look> look;
    };
    const Case cases[] = {
        {true, "Default", Look::dark},       {true, "Adwaita", Look::dark},      {false, "Adwaita-dark", Look::dark},
        {false, "Yaru:dark", Look::dark},    {false, "Arc-Dark", Look::dark},    {false, "Adwaita", Look::light},
        {false, "HighContrast", Look::light}, {false, "Default", std::nullopt}, {false, "", std::nullopt},
    };
    for (const auto& [prefersDark, theme, look] : cases) {
        EXPECT_EQ(lookOfGtkSettings(prefersDark, theme), look) << prefersDark << " " << theme;
    }
}

TEST(DesktopLook, ThePageHearsTheLookByNameOrNull) {
    EXPECT_EQ(desktopLookJson(Look::dark), (json{{"look", "dark"}}));
    EXPECT_EQ(desktopLookJson(Look::light), (json{{"look", "light"}}));
    EXPECT_EQ(desktopLookJson(std::nullopt), (json{{"look", nullptr}}));
}

namespace {

struct IdleRunner final : OffThreadRunner {
    void run(std::function<void()>, std::function<void()>) override {}
};

}  // namespace

TEST(ShownLook, PassesDarkOrLightOnAndRefusesAnythingElseAndAnswersTheDesktopsLook) {
    IdleRunner runner;
    StorageWatch storage("/nonexistent", "/nonexistent/storage", runner);
    std::vector<Look> followed;
    const CommandContext context{storage, {}, {}, [&followed](Look look) { followed.push_back(look); },
                                 [] { return std::optional<Look>(Look::light); }};
    const auto reply = [&context](const char* command, const json& args) {
        Result<json> answer = Error{"no reply"};
        handleCommand(command, args, context, [&answer](Result<json> given) { answer = std::move(given); });
        return answer;
    };
    EXPECT_TRUE(reply("shownLook", {{"look", "light"}}).ok());
    EXPECT_TRUE(reply("shownLook", {{"look", "dark"}}).ok());
    for (const json& args : {json::array(), json::object(), json{{"look", 1}}, json{{"look", "Dark"}},
                             json{{"look", "system"}}}) {
        const auto answer = reply("shownLook", args);
        ASSERT_FALSE(answer.ok()) << args;
        EXPECT_TRUE(answer.error().message.starts_with("invalid args `look` for command `shownLook`")) << args;
    }
    EXPECT_EQ(followed, (std::vector<Look>{Look::light, Look::dark}));
    const auto desktop = reply("desktopLook", json::object());
    ASSERT_TRUE(desktop.ok());
    EXPECT_EQ(*desktop, (json{{"look", "light"}}));
}
