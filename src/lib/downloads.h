#pragma once

#include "result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvane {

// A suggested name cut down to a plain file name: no folders, never empty or hidden.
std::string safeDownloadName(std::string_view suggested);

// The n-th candidate for a name: "name.json", "name (1).json", "name (2).json", ...
std::string numberedName(const std::string& name, int n);

// Creates an empty file under the first free candidate name so no existing file is ever replaced,
// even by two downloads at once. Returns its path, or why the folder cannot take it.
Result<std::filesystem::path> reserveDownloadPath(const std::filesystem::path& folder, std::string_view suggested);

// Removes a reservation that no download filled.
void releaseDownloadPath(const std::filesystem::path& path);

// The file name a page gives a data: download in the address's fragment ("data:...,text#name.json"),
// percent-decoded; empty when there is none. The fragment is not part of the data.
std::string fragmentFileName(std::string_view uri);

// The script that tells the page a download failed: a "zorvane-download-failed" event on its window whose
// detail holds the file name and the reason: words for the page to translate, or plain text shown as it came.
std::string downloadFailedScript(std::string_view fileName, const nlohmann::json& reason);

}  // namespace zorvane
