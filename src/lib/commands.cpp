#include "commands.h"

namespace zorvane {

namespace {

std::string jsonTypeName(const nlohmann::json& value) {
    return value.is_number() ? "a number" : std::string("a ") + value.type_name();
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

Result<nlohmann::json> handleCommand(std::string_view name, const nlohmann::json& args) {
    if (name == "greet") return greetCommand(args);
    return commandNotFound(name);
}

}  // namespace zorvane
