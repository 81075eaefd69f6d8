#include "commands.h"
#include "storage_check.h"

#include <gtest/gtest.h>

#include <vector>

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

namespace {

std::string nested(std::size_t depth, std::string_view open, std::string_view close, std::string_view inner = "") {
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + inner.size());
    for (std::size_t i = 0; i < depth; ++i) text.append(open);
    text.append(inner);
    for (std::size_t i = 0; i < depth; ++i) text.append(close);
    return text;
}

// A greet call whose name pads the whole message out to exactly `bytes`.
std::string greetCallOfSize(std::size_t bytes) {
    const std::string head = R"({"command":"greet","args":{"name":")";
    const std::string tail = R"("}})";
    return head + std::string(bytes - head.size() - tail.size(), 'a') + tail;
}

void expectRefused(const Result<Call>& call, const std::string& words) {
    ASSERT_FALSE(call.ok());
    EXPECT_NE(call.error().message.find(words), std::string::npos) << call.error().message;
}

}  // namespace

TEST(ParseCall, ReadsAGreetAndDefaultsMissingArgsToAnObject) {
    const auto greetCall = parseCall(R"({"command":"greet","args":{"name":"Ada"}})");
    ASSERT_TRUE(greetCall.ok()) << greetCall.error().message;
    EXPECT_EQ(greetCall->command, "greet");
    EXPECT_EQ(greetCall->args, json({{"name", "Ada"}}));

    const auto bare = parseCall(R"({"command":"greet"})");
    ASSERT_TRUE(bare.ok()) << bare.error().message;
    EXPECT_EQ(bare->args, json::object());
}

TEST(ParseCall, RefusesMalformedCalls) {
    for (auto text : {""sv, "{"sv, "not json"sv, "[]"sv, "\"greet\""sv, R"({"args":{}})"sv, R"({"command":7})"sv,
                      R"({"command":"greet"} trailing)"sv, R"({"command":"greet","args":[}])"sv}) {
        expectRefused(parseCall(text), "malformed call");
    }
}

TEST(ParseCall, TakesAMessageOfExactlyTheLimitAndRefusesOneByteMore) {
    const auto atLimit = parseCall(greetCallOfSize(kMaxCallBytes));
    ASSERT_TRUE(atLimit.ok()) << atLimit.error().message;
    EXPECT_TRUE(handleCommand(atLimit->command, atLimit->args).ok());

    expectRefused(parseCall(greetCallOfSize(kMaxCallBytes + 1)), "larger than " + std::to_string(kMaxCallBytes));
    expectRefused(parseCall(std::string(10 * 1024 * 1024, ' ')), "larger than");
}

TEST(CheckCallLength, RefusesOneUnitPastTheBoundInTheWordsOfTheByteCheck) {
    EXPECT_TRUE(checkCallLength(0).ok());
    EXPECT_TRUE(checkCallLength(kMaxCallBytes).ok());
    const auto refused = checkCallLength(kMaxCallBytes + 1);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, parseCall(greetCallOfSize(kMaxCallBytes + 1)).error().message);
    EXPECT_FALSE(checkCallLength(64.0 * 1024 * 1024).ok());
}

TEST(ParseCall, RefusesNestingPastTheBoundWithoutRecursing) {
    struct Case {
        std::string_view open, close;
    };
    for (const auto& [open, close] : {Case{"[", "]"}, Case{R"({"a":)", "}"}}) {
        const auto wrap = [&](std::size_t depth) {
            return R"({"command":"greet","args":)" + nested(depth, open, close, "1") + "}";
        };
        // The call object itself is one level, so args may nest one less than the bound.
        EXPECT_TRUE(parseCall(wrap(kMaxCallDepth - 1)).ok()) << open;
        expectRefused(parseCall(wrap(kMaxCallDepth)), "nests deeper than 64 levels");
        // As deep as fits in the size bound: far past what a recursive copy survives.
        expectRefused(parseCall(std::string(kMaxCallBytes, open.front())), "nests deeper than");
        // Deeper still is larger than the bound as well.
        expectRefused(parseCall(nested(150'000, open, close)), "larger than");
    }
}

TEST(JsonNestingDepth, CountsArraysAndObjectsOutsideStrings) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"7", 0},
        {"[]", 1},
        {R"({"a":[{"b":[]}],"c":{}})", 4},
        {nested(150'000, "[", "]"), 150'000},
        {nested(150'000, R"({"a":)", "}"), 150'000},
        {nested(75'000, "[{", "}]"), 150'000},
        {R"(["[[[[{{{{"])", 1},
        {R"(["\"[[[", "\\", ["]"]])", 2},
        {R"("\\\"[[[")", 0},
        {"]]]][", 1},
    };
    for (const auto& [text, depth] : cases) EXPECT_EQ(jsonNestingDepth(text), depth) << text.substr(0, 40);
}

TEST(ParseCall, BracketsInsideStringsDoNotCountAsNesting) {
    const std::string brackets = nested(5'000, "[{", "}]");
    const json call = {{"command", "greet"}, {"args", {{"name", brackets + R"(\"[[[ \\)"}}}};
    const auto parsed = parseCall(call.dump());
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(parsed->args["name"], json(brackets + R"(\"[[[ \\)"));
    const auto escapedQuote = parseCall(R"({"command":"greet","args":{"name":"\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}})");
    ASSERT_TRUE(escapedQuote.ok()) << escapedQuote.error().message;
}

namespace {

// The storage folder is no part of announcing: its checks are never run.
class IdleRunner final : public OffThreadRunner {
public:
    void run(Job, Job) override {}
};

// Runs `announce` with a context whose announcer records what it is given and answers `said`.
struct AnnounceRun {
    std::vector<Announcement> heard;
    Result<nlohmann::json> reply = Error{"no reply"};
};

AnnounceRun runAnnounce(const json& args, Result<void> said = {}) {
    AnnounceRun run;
    IdleRunner runner;
    StorageWatch storage("/nonexistent", "/nonexistent/storage", runner);
    const CommandContext context{storage, [&run, said](const Announcement& announcement) {
                                     run.heard.push_back(announcement);
                                     return said;
                                 }};
    handleCommand("announce", args, context, [&run](Result<nlohmann::json> reply) { run.reply = std::move(reply); });
    return run;
}

std::string repeated(std::string_view unit, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text.append(unit);
    return text;
}

}  // namespace

TEST(Announce, PassesPlainTextAndItsPriorityToTheAnnouncer) {
    const std::pair<const char*, AnnouncementPriority> priorities[] = {
        {"low", AnnouncementPriority::low}, {"medium", AnnouncementPriority::medium}, {"high", AnnouncementPriority::high}};
    for (const auto& [name, priority] : priorities) {
        const auto run = runAnnounce({{"text", "X in row 1, column 3. PLAYER (X) WINS!"}, {"priority", name}});
        ASSERT_TRUE(run.reply.ok()) << run.reply.error().message;
        EXPECT_EQ(*run.reply, json(nullptr));
        ASSERT_EQ(run.heard.size(), 1u);
        EXPECT_EQ(run.heard[0].text, "X in row 1, column 3. PLAYER (X) WINS!");
        EXPECT_EQ(run.heard[0].priority, priority);
    }
}

TEST(Announce, TakesTheLongestTextCountedInCharactersAndRefusesOneMore) {
    for (auto unit : {"a"sv, "é"sv, "李"sv, "🎲"sv}) {
        const auto atLimit = runAnnounce({{"text", repeated(unit, kMaxAnnouncementLength)}, {"priority", "medium"}});
        EXPECT_TRUE(atLimit.reply.ok()) << unit << ": " << atLimit.reply.error().message;
        const auto over = runAnnounce({{"text", repeated(unit, kMaxAnnouncementLength + 1)}, {"priority", "medium"}});
        ASSERT_FALSE(over.reply.ok()) << unit;
        EXPECT_EQ(over.reply.error().message,
                  "invalid args `text` for command `announce`: longer than 1000 characters");
        EXPECT_TRUE(over.heard.empty());
    }
}

TEST(Announce, RefusesWhatIsNotPlainTextAndSaysWhichArgument) {
    const std::pair<json, const char*> cases[] = {
        {json{{"priority", "medium"}}, "`text` for command `announce`: missing required key text"},
        {json{{"text", 7}, {"priority", "medium"}}, "`text` for command `announce`: expected a string, found a number"},
        {json{{"text", json::array({"Hi"})}, {"priority", "medium"}}, "`text` for command `announce`: expected a string"},
        {json{{"text", nullptr}, {"priority", "medium"}}, "`text` for command `announce`: expected a string, found a null"},
        {json{{"text", ""}, {"priority", "medium"}}, "`text` for command `announce`: the text is empty"},
        {json{{"text", "line\nbreak"}, {"priority", "medium"}}, "`text` for command `announce`: not plain text"},
        {json{{"text", "tab\there"}, {"priority", "medium"}}, "not plain text"},
        {json{{"text", "nul\0end"s}, {"priority", "medium"}}, "not plain text"},
        {json{{"text", "escape\x1b[2J"}, {"priority", "medium"}}, "not plain text"},
        {json{{"text", "delete\x7f"}, {"priority", "medium"}}, "not plain text"},
        {json{{"text", "next line\xc2\x85"}, {"priority", "medium"}}, "not plain text"},
        {json{{"text", "Hi"}}, "`priority` for command `announce`: missing required key priority"},
        {json{{"text", "Hi"}, {"priority", 2}}, "`priority` for command `announce`: expected a string, found a number"},
        {json{{"text", "Hi"}, {"priority", "Medium"}}, "`priority` for command `announce`: expected low, medium or"},
        {json{{"text", "Hi"}, {"priority", "assertive"}}, "expected low, medium or high"},
        {json::array({"Hi", "medium"}), "`text` for command `announce`: arguments are not an object"},
        {json("Hi"), "arguments are not an object"},
    };
    for (const auto& [args, words] : cases) {
        const auto run = runAnnounce(args);
        ASSERT_FALSE(run.reply.ok()) << args;
        EXPECT_NE(run.reply.error().message.find(words), std::string::npos) << run.reply.error().message;
        EXPECT_TRUE(run.heard.empty()) << args;
    }
    EXPECT_TRUE(runAnnounce({{"text", "Zoë 李 🎲 \xc2\xa0<b>&amp;</b>"}, {"priority", "low"}}).reply.ok())
        << "letters, symbols and markup-like text are plain text";
}

TEST(Announce, AnswersWithTheAnnouncersRefusal) {
    const auto run = runAnnounce({{"text", "Hi"}, {"priority", "medium"}}, Error{"announce is not available: GTK 4.8"});
    ASSERT_FALSE(run.reply.ok());
    EXPECT_EQ(run.reply.error().message, "announce is not available: GTK 4.8");
    EXPECT_EQ(run.heard.size(), 1u);
}

TEST(ShownLanguage, PassesALanguageCodeOnAndRefusesAnythingElse) {
    IdleRunner runner;
    StorageWatch storage("/nonexistent", "/nonexistent/storage", runner);
    std::vector<std::string> followed;
    const CommandContext context{storage, {}, [&followed](const std::string& language) { followed.push_back(language); }};
    const auto reply = [&context](const json& args) {
        Result<json> answer = Error{"no reply"};
        handleCommand("shownLanguage", args, context, [&answer](Result<json> given) { answer = std::move(given); });
        return answer;
    };
    for (const char* code : {"de", "pt_BR", "zh-Hant-TW"}) EXPECT_TRUE(reply({{"language", code}}).ok()) << code;
    const json refused[] = {json::array(), json::object(), {{"language", 7}}, {{"language", ""}},
                            {{"language", "../../etc"}}, {{"language", "de;fr"}}, {{"language", std::string(36, 'a')}}};
    for (const auto& args : refused) {
        const auto answer = reply(args);
        ASSERT_FALSE(answer.ok()) << args;
        EXPECT_TRUE(answer.error().message.starts_with("invalid args `language` for command `shownLanguage`")) << args;
    }
    EXPECT_EQ(followed, (std::vector<std::string>{"de", "pt_BR", "zh-Hant-TW"}));
}
