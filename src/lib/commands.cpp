#include "commands.h"
#include "storage_check.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zorvane {

namespace {

std::string jsonTypeName(const nlohmann::json& value) {
    return value.is_number() ? "a number" : std::string("a ") + value.type_name();
}

Error malformedCall() { return Error{"malformed call: expected {command, args}"}; }

Error oversizedCall() {
    return Error{"refused: the message is larger than " + std::to_string(kMaxCallBytes) + " bytes"};
}

Error invalidArg(std::string_view command, std::string_view key, const std::string& reason) {
    return Error{"invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + reason};
}

// The string a command's arguments hold under `key`, or the error the page hears.
Result<std::string> stringArg(const nlohmann::json& args, std::string_view command, std::string_view key) {
    if (!args.is_object()) return invalidArg(command, key, "arguments are not an object");
    const auto value = args.find(key);
    if (value == args.end()) return invalidArg(command, key, "missing required key " + std::string(key));
    if (!value->is_string()) return invalidArg(command, key, "expected a string, found " + jsonTypeName(*value));
    return value->get<std::string>();
}

Result<nlohmann::json> greetCommand(const nlohmann::json& args) {
    const auto name = stringArg(args, "greet", "name");
    if (!name) return name.error();
    return nlohmann::json(greet(*name));
}

constexpr std::array<std::pair<std::string_view, AnnouncementPriority>, 3> kAnnouncementPriorities = {{
    {"low", AnnouncementPriority::low},
    {"medium", AnnouncementPriority::medium},
    {"high", AnnouncementPriority::high},
}};

Error invalidAnnounceArg(std::string_view key, const std::string& reason) { return invalidArg("announce", key, reason); }

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// C0 controls and DEL are single bytes; the C1 controls, U+0080 to U+009F, are 0xC2 then 0x80 to 0x9F.
bool holdsControlCharacter(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F) return true;
        if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F) return true;
    }
    return false;
}

// The parser has checked the text is UTF-8, so each code point has exactly one byte that does not continue one.
std::size_t codePointCount(std::string_view text) {
    const auto startsCodePoint = [](char c) { return !isContinuationByte(static_cast<unsigned char>(c)); };
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), startsCodePoint));
}

Result<std::string> readAnnouncementText(const nlohmann::json& args) {
    auto text = stringArg(args, "announce", "text");
    if (!text) return text.error();
    const std::string& value = *text;
    if (value.empty()) return invalidAnnounceArg("text", "the text is empty");
    if (codePointCount(value) > kMaxAnnouncementLength) {
        return invalidAnnounceArg("text", "longer than " + std::to_string(kMaxAnnouncementLength) + " characters");
    }
    if (holdsControlCharacter(value)) return invalidAnnounceArg("text", "not plain text: it holds a control character");
    return text;
}

Result<AnnouncementPriority> readAnnouncementPriority(const nlohmann::json& args) {
    const auto priority = stringArg(args, "announce", "priority");
    if (!priority) return priority.error();
    for (const auto& [name, value] : kAnnouncementPriorities) {
        if (*priority == name) return value;
    }
    return invalidAnnounceArg("priority", "expected low, medium or high");
}

void shownLanguageCommand(const nlohmann::json& args, const std::function<void(const std::string&)>& follow,
                          const CommandReply& reply) {
    const auto language = readShownLanguage(args);
    if (!language) return reply(language.error());
    if (follow) follow(*language);
    reply(nlohmann::json(nullptr));
}

void shownLookCommand(const nlohmann::json& args, const std::function<void(Look)>& follow, const CommandReply& reply) {
    const auto look = readShownLook(args);
    if (!look) return reply(look.error());
    if (follow) follow(*look);
    reply(nlohmann::json(nullptr));
}

void announceCommand(const nlohmann::json& args, const Announce& announce, const CommandReply& reply) {
    const auto announcement = readAnnouncement(args);
    if (!announcement) return reply(announcement.error());
    const auto said = announce ? announce(*announcement) : Result<void>(Error{"announce is not available here"});
    if (!said) return reply(said.error());
    reply(nlohmann::json(nullptr));
}

bool isLanguageCodeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

Result<std::string> readShownLanguage(const nlohmann::json& args) {
    auto code = stringArg(args, "shownLanguage", "language");
    if (!code) return code.error();
    if (code->empty() || code->size() > kMaxLanguageCodeLength || !std::ranges::all_of(*code, isLanguageCodeCharacter)) {
        return invalidArg("shownLanguage", "language", "not a language code");
    }
    return code;
}

Result<Announcement> readAnnouncement(const nlohmann::json& args) {
    auto text = readAnnouncementText(args);
    if (!text) return text.error();
    const auto priority = readAnnouncementPriority(args);
    if (!priority) return priority.error();
    return Announcement{std::move(*text), *priority};
}

std::string greet(std::string_view name) {
    std::string greeting = "Hello, ";
    greeting.append(name);
    greeting.append("! You've been greeted from ");
    greeting.append(kHostLanguage);
    greeting.append("!");
    return greeting;
}

Error commandNotFound(std::string_view name) {
    std::string message = "command ";
    message.append(name);
    message.append(" not found");
    return Error{std::move(message)};
}

std::size_t jsonNestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Checked before parsing, so that nothing recursive ever meets a value too deep for it.
Result<Call> parseCall(std::string_view text) {
    if (text.size() > kMaxCallBytes) return oversizedCall();
    if (jsonNestingDepth(text) > kMaxCallDepth) {
        return Error{"refused: the message nests deeper than " + std::to_string(kMaxCallDepth) + " levels"};
    }
    auto call = nlohmann::json::parse(text, nullptr, false);
    if (!call.is_object()) return malformedCall();
    const auto command = call.find("command");
    if (command == call.end() || !command->is_string()) return malformedCall();
    const auto args = call.find("args");
    return Call{command->get<std::string>(), args == call.end() ? nlohmann::json::object() : std::move(*args)};
}

Result<void> checkCallLength(double utf16Units) {
    if (utf16Units > static_cast<double>(kMaxCallBytes)) return oversizedCall();
    return {};
}

namespace {

// A command that needs nothing of the running host answers at once.
using PlainCommand = Result<nlohmann::json> (*)(const nlohmann::json& args);
// A command of the running host answers through the reply, at once or once its work is done.
using HostCommand = void (*)(const nlohmann::json& args, const CommandContext& context, CommandReply reply);

constexpr std::array<std::pair<std::string_view, PlainCommand>, 1> kPlainCommands = {{
    {"greet", greetCommand},
}};

constexpr std::array<std::pair<std::string_view, HostCommand>, 5> kHostCommands = {{
    {"storageStatus",
     [](const nlohmann::json&, const CommandContext& context, CommandReply reply) {
         context.storage.status([reply = std::move(reply)](const StorageStatus& status) { reply(status.toJson()); });
     }},
    {"announce",
     [](const nlohmann::json& args, const CommandContext& context, CommandReply reply) {
         announceCommand(args, context.announce, reply);
     }},
    {"shownLanguage",
     [](const nlohmann::json& args, const CommandContext& context, CommandReply reply) {
         shownLanguageCommand(args, context.followPageLanguage, reply);
     }},
    {"shownLook",
     [](const nlohmann::json& args, const CommandContext& context, CommandReply reply) {
         shownLookCommand(args, context.followPageLook, reply);
     }},
    {"desktopLook",
     [](const nlohmann::json&, const CommandContext& context, CommandReply reply) {
         reply(desktopLookJson(context.desktopLook ? context.desktopLook() : std::nullopt));
     }},
}};

template <typename Command, std::size_t count>
Command findCommand(const std::array<std::pair<std::string_view, Command>, count>& table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &std::pair<std::string_view, Command>::first);
    return found == table.end() ? nullptr : found->second;
}

}  // namespace

void handleCommand(std::string_view name, const nlohmann::json& args, const CommandContext& context,
                   CommandReply reply) {
    if (const HostCommand command = findCommand(kHostCommands, name)) return command(args, context, std::move(reply));
    reply(handleCommand(name, args));
}

Result<nlohmann::json> handleCommand(std::string_view name, const nlohmann::json& args) {
    if (const PlainCommand command = findCommand(kPlainCommands, name)) return command(args);
    return commandNotFound(name);
}

}  // namespace zorvane
