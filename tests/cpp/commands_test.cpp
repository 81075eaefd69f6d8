#include "commands.h"

#include <gtest/gtest.h>

using namespace zorvane;
using namespace std::literals;
using nlohmann::json;

TEST(Greet, AnswersWithTheNameUnchanged) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ada", "Hello, Ada! You've been greeted from C++!"},
        {"", "Hello, ! You've been greeted from C++!"},
        {"<b>\"Bo\" & 'Al'</b>", "Hello, <b>\"Bo\" & 'Al'</b>! You've been greeted from C++!"},
        {"  Zoë 李 🎲 ", "Hello,   Zoë 李 🎲 ! You've been greeted from C++!"},
    };
    for (const auto& [name, greeting] : cases) {
        const auto result = handleCommand("greet", json{{"name", name}});
        ASSERT_TRUE(result.ok()) << name << ": " << result.error().message;
        EXPECT_EQ(*result, json(greeting));
    }
}

TEST(Greet, IgnoresExtraKeys) {
    const auto result = handleCommand("greet", json{{"name", "Ada"}, {"age", 36}, {"title", "Countess"}});
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(*result, json("Hello, Ada! You've been greeted from C++!"));
}

TEST(Greet, RejectsAMissingOrNonTextName) {
    const json cases[] = {json::object(), json{{"name", 7}}, json{{"name", nullptr}}, json{{"name", json::array()}},
                          json{{"Name", "Ada"}}, json::array(), json("Ada")};
    for (const auto& args : cases) {
        const auto result = handleCommand("greet", args);
        ASSERT_FALSE(result.ok()) << args;
        const std::string& message = result.error().message;
        EXPECT_NE(message.find("`name`"), std::string::npos) << message;
        EXPECT_NE(message.find("`greet`"), std::string::npos) << message;
        EXPECT_EQ(message.find("not found"), std::string::npos) << message;
    }
    EXPECT_NE(handleCommand("greet", json{{"name", 7}}).error().message.find("found a number"), std::string::npos);
    EXPECT_NE(handleCommand("greet", json::object()).error().message.find("missing"), std::string::npos);
}

TEST(Commands, OtherNamesAreNotFound) {
    for (auto name : {"Greet"sv, "greet "sv, "greet\0"sv, ""sv, "open_url"sv, "plugin:opener|open_url"sv}) {
        const auto result = handleCommand(name, json{{"name", "Ada"}});
        ASSERT_FALSE(result.ok()) << name;
        EXPECT_EQ(result.error().message, "command " + std::string(name) + " not found");
    }
}
