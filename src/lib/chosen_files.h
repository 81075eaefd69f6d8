#pragma once

// Files a person picks in the file chooser, before the page may read them.

#include "result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvane {

// The page reads a chosen file whole, so only a regular file (after following symlinks) may be handed to it: a
// FIFO or a device would block its reading for good or never end, and a folder or a socket has nothing to read.
// The error is the reason in plain words.
Result<void> checkChosenFile(const std::filesystem::path& path);

// The script that tells the page a chosen file was not handed to it: a "zorvane-open-refused" event on its
// window whose detail holds the file name and the reason: words for the page to translate, or plain text.
std::string openRefusedScript(std::string_view fileName, const nlohmann::json& reason);

}  // namespace zorvane
