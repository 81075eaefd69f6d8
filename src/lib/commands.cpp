#include "commands.h"
#include "storage_check.h"

#include <algorithm>

namespace zorvane {

namespace {

std::string jsonTypeName(const nlohmann::json& value) {
    return value.is_number() ? "a number" : std::string("a ") + value.type_name();
}

Error malformedCall() { return Error{"malformed call: expected {command, args}"}; }

Error oversizedCall() {
    return Error{"refused: the message is larger than " + std::to_string(kMaxCallBytes) + " bytes"};
}

Result<nlohmann::json> greetCommand(const nlohmann::json& args) {
    const auto invalid = [](const std::string& reason) {
        return Error{"invalid args `name` for command `greet`: " + reason};
    };
    if (!args.is_object()) return invalid("arguments are not an object");
    const auto name = args.find("name");
    if (name == args.end()) return invalid("missing required key name");
    if (!name->is_string()) return invalid("expected a string, found " + jsonTypeName(*name));
    return nlohmann::json(greet(name->get_ref<const std::string&>()));
}

}  // namespace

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

void handleCommand(std::string_view name, const nlohmann::json& args, const CommandContext& context,
                   CommandReply reply) {
    if (name == "storageStatus") {
        context.storage.status([reply = std::move(reply)](const StorageStatus& status) { reply(status.toJson()); });
        return;
    }
    reply(handleCommand(name, args));
}

Result<nlohmann::json> handleCommand(std::string_view name, const nlohmann::json& args) {
    if (name == "greet") return greetCommand(args);
    return commandNotFound(name);
}

}  // namespace zorvane
