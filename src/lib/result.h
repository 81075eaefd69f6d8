#pragma once

// The one way errors travel in the host: as values, up to whoever can act on them. It has the shape of
// std::expected, which the C++20 library of g++ 12 does not have.

#include "page_message.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zorvane {

// What a caller may act on beyond the words; most errors are only failures.
enum class ErrorKind {
    failure,
    lockHeld,        // another process holds a lock that only one may hold
    noDisplay,       // no display could be opened, so the only way to tell a person is a line on standard error
    missing,         // the path, or a folder on the way to it, is not there
    alreadyExists,   // a new file was asked for under a name that is taken
    diskFull,        // the disk, or the user's share of it, takes no more bytes
    readOnly,        // the disk takes no writes at all
    lowSpace,        // the disk still takes writes but keeps less room than the records may need
    recordsRemoved,  // the folder the records were being written to was removed while in use
};

struct Error {
    std::string message;  // whole words, fit to pass on to whoever reads it
    ErrorKind kind = ErrorKind::failure;
    std::optional<PageMessage> shown = std::nullopt;  // the same words to show in the person's language, where shown
};

// An error told to the person in their language, its message the wording filled in English.
inline Error shownError(PageMessage shown, ErrorKind kind = ErrorKind::failure) {
    std::string message = shown.filled();
    return Error{std::move(message), kind, std::move(shown)};
}

// What the page is handed for an error: its words to translate, or else its message as it came.
inline nlohmann::json pageReason(const Error& error) {
    return error.shown ? error.shown->toJson() : nlohmann::json(error.message);
}

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Reading the side that is not there throws std::bad_variant_access rather than reading garbage.
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_.value(); }

private:
    std::optional<Error> error_;
};

}  // namespace zorvane
