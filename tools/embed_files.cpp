// Build-time tool: turns files into C++ byte arrays so the program carries its page.
//   embed_files pages <out.cpp> <dir>   every file under <dir>, Brotli-compressed, keyed "/relative/path"
//   embed_files text <out.cpp> <symbol> <file>   one file verbatim as `extern const std::string_view symbol`
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string compress(const std::string& input) {
    size_t size = BrotliEncoderMaxCompressedSize(input.size());
    if (size == 0) size = input.size() + 1024;
    std::string output(size, '\0');
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC, input.size(),
                               reinterpret_cast<const uint8_t*>(input.data()), &size,
                               reinterpret_cast<uint8_t*>(output.data()))) {
        throw std::runtime_error("brotli compression failed");
    }
    output.resize(size);
    return output;
}

void writeBytes(std::ostream& out, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        out << static_cast<int>(static_cast<unsigned char>(bytes[i])) << ',';
        if (i % 24 == 23) out << '\n';
    }
}

std::string keyOf(const fs::path& root, const fs::path& file) {
    std::string key(1, '/');
    key += fs::relative(file, root).generic_string();
    return key;
}

// A key goes into a C++ string literal; the page's own file names never need escaping, so refuse any that would.
void checkKey(const std::string& key) {
    bool plain = std::all_of(key.begin(), key.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) throw std::runtime_error("unsupported file name: " + key);
}

void writePages(const fs::path& outPath, const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) throw std::runtime_error("no page files under " + root.string());

    std::ofstream out(outPath, std::ios::binary);
    out << "// Generated at build time from the page build; do not edit.\n"
           "#include \"page_assets.h\"\n\nnamespace zorvane {\nnamespace {\n";
    for (size_t i = 0; i < files.size(); ++i) {
        out << "constexpr unsigned char kAsset" << i << "[] = {\n";
        writeBytes(out, compress(readFile(files[i])));
        out << "};\n";
    }
    out << "constexpr PageAsset kAssets[] = {\n";
    for (size_t i = 0; i < files.size(); ++i) {
        std::string key = keyOf(root, files[i]);
        checkKey(key);
        out << "    {\"" << key << "\", {kAsset" << i << ", sizeof kAsset" << i << "}},\n";
    }
    out << "};\n}  // namespace\n\nstd::span<const PageAsset> pageAssets() { return kAssets; }\n\n}  // namespace zorvane\n";
    if (!out) throw std::runtime_error("cannot write " + outPath.string());
}

// Octal escapes in a string literal take any byte into a char array, where a brace list of values above 127
// would be a narrowing error; three digits each, so no escape runs into the next.
void writeStringLiteral(std::ostream& out, const std::string& bytes) {
    constexpr size_t kBytesPerLine = 32;
    out << '"';
    for (size_t i = 0; i < bytes.size(); ++i) {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
        out << escape;
        if (i % kBytesPerLine == kBytesPerLine - 1 && i + 1 < bytes.size()) out << "\"\n\"";
    }
    out << '"';
}

void writeText(const fs::path& outPath, const std::string& symbol, const fs::path& file) {
    std::string text = readFile(file);
    std::ofstream out(outPath, std::ios::binary);
    out << "// Generated at build time from " << file.filename().string() << "; do not edit.\n"
        << "#include <string_view>\n\nnamespace zorvane {\nnamespace {\nconstexpr char kText[] =\n";
    writeStringLiteral(out, text);
    out << ";\n}  // namespace\n\nextern const std::string_view " << symbol << ";\n"
        << "// The literal's closing NUL is not part of the file.\n"
        << "const std::string_view " << symbol << "{kText, sizeof kText - 1};\n}  // namespace zorvane\n";
    if (!out) throw std::runtime_error("cannot write " + outPath.string());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 3 && args[0] == "pages") {
            writePages(args[1], args[2]);
        } else if (args.size() == 4 && args[0] == "text") {
            writeText(args[1], args[2], args[3]);
        } else {
            std::cerr << "usage: embed_files pages <out.cpp> <dir> | text <out.cpp> <symbol> <file>\n";
            return 2;
        }
    } catch (const std::exception& error) {
        std::cerr << "embed_files: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
