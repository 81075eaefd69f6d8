#include "rendering.h"

#include <array>
#include <vector>

namespace zorvane {

namespace {

constexpr std::string_view kSoftwareWord = "software";
constexpr std::string_view kHardwareWord = "hardware";
constexpr char kFieldBreak = '\t';
constexpr char kLineBreak = '\n';
// Displays and GPUs a person moves between; more are rare, and each one forgotten costs only a verdict found again.
constexpr std::size_t kKeptVerdicts = 8;

std::string_view wordFor(GlVerdict verdict) { return verdict == GlVerdict::software ? kSoftwareWord : kHardwareWord; }

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find(kLineBreak);
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

// The key of a well-formed line and its verdict; nothing for any other line.
std::optional<std::pair<std::string_view, GlVerdict>> parsedLine(std::string_view line) {
    const auto last = line.rfind(kFieldBreak);
    if (last == std::string_view::npos || line.find(kFieldBreak) == last) return std::nullopt;
    const auto word = line.substr(last + 1);
    if (word == kSoftwareWord) return std::pair{line.substr(0, last), GlVerdict::software};
    if (word == kHardwareWord) return std::pair{line.substr(0, last), GlVerdict::hardware};
    return std::nullopt;
}

}  // namespace

bool isSoftwareGlRenderer(std::string_view renderer) {
    std::string lower(renderer);
    for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    for (auto name : kSoftware) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

RendererChoice chooseRenderer(const RendererFacts& facts) {
    const bool glIsSoftware = !facts.hasGpuDevice || facts.knownVerdict == GlVerdict::software;
    const bool eitherFree = !facts.webKitSwitchSet || !facts.toolkitSwitchSet;
    return {glIsSoftware && !facts.webKitSwitchSet, glIsSoftware && !facts.toolkitSwitchSet,
            facts.hasGpuDevice && !glIsSoftware && eitherFree};
}

std::optional<GlVerdict> keptVerdict(std::string_view kept, std::string_view key) {
    std::optional<GlVerdict> found;
    for (const auto line : linesOf(kept)) {
        if (const auto parsed = parsedLine(line); parsed && parsed->first == key) found = parsed->second;
    }
    return found;
}

std::string withVerdict(std::string_view kept, std::string_view key, GlVerdict verdict) {
    std::vector<std::string_view> others;
    for (const auto line : linesOf(kept)) {
        if (const auto parsed = parsedLine(line); parsed && parsed->first != key) others.push_back(line);
    }
    const std::size_t from = others.size() >= kKeptVerdicts ? others.size() - (kKeptVerdicts - 1) : 0;
    std::string text;
    for (std::size_t i = from; i < others.size(); ++i) text.append(others[i]).push_back(kLineBreak);
    text.append(key).push_back(kFieldBreak);
    text.append(wordFor(verdict)).push_back(kLineBreak);
    return text;
}

}  // namespace zorvane
