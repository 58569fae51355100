// Every XML read of the engine, the game, its tools and the fuzz targets goes through
// qmxxml's guarded parse. TinyXML's own Parse and LoadFile skip the nesting limit and the
// cleaning of cut UTF-8, so a direct call, or an include of the raw header that makes one
// easy, is flagged here with the file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = LW_SOURCE_DIR;
const char* const kScanned[] = {"engine", "Source", "Include",   "apps",
                                "tools",  "bench",  "tests/fuzz"};
const fs::path kEntryHeader = "engine/include/qmxxml/XmlUpper.h";
const fs::path kEntrySource = "engine/src/qmxxml/XmlUpper.cpp";

std::vector<fs::path> SourceFiles() {
    std::vector<fs::path> files;
    for (const char* folder : kScanned) {
        if (!fs::exists(kRoot / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".hpp"))
                files.push_back(fs::relative(entry.path(), kRoot));
        }
    }
    return files;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(kRoot / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct SRule {
    const char* what;
    std::regex pattern;
    fs::path allowedIn;
    bool onlyWithTinyXml;  // the pattern is too common a word elsewhere
};

TEST(XmlEntryPoint, NoReaderBypassesTheGuardedParse) {
    const SRule rules[] = {
        {"includes TinyXML's header", std::regex(R"(#\s*include\s*[<"]tinyxml\.h[>"])"),
         kEntryHeader, false},
        {"parses with TinyXML directly", std::regex(R"((\.|->)\s*(Parse|LoadFile)\s*\()"),
         kEntrySource, true},
    };
    const std::vector<fs::path> files = SourceFiles();
    ASSERT_FALSE(files.empty()) << "no sources under " << kRoot;
    for (const fs::path& file : files) {
        const std::vector<std::string> lines = Lines(file);
        bool tinyXml = false;
        for (const std::string& line : lines)
            tinyXml = tinyXml || line.find("TiXml") != std::string::npos;
        for (const SRule& rule : rules) {
            if (file == rule.allowedIn || (rule.onlyWithTinyXml && !tinyXml))
                continue;
            for (size_t i = 0; i < lines.size(); ++i) {
                EXPECT_FALSE(std::regex_search(lines[i], rule.pattern))
                    << file.string() << ":" << i + 1 << " " << rule.what
                    << "; use qmxxml::LoadDocument or qmxxml::ParseDocument";
            }
        }
    }
}

}  // namespace
