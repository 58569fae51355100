#pragma once
// A scratch folder the fuzz targets write their files in: made once per process under the
// temp folder and removed at exit. CInScratch makes it the current folder for one input, so
// the game's relative paths ("Data\Logic\logic.xml") land in it, and gives the old one
// back after: libFuzzer reads its corpus by relative paths between inputs.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lw_fuzz_XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        std::filesystem::path path = made ? made : std::filesystem::current_path() / "lw_fuzz";
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

class CInScratch {
public:
    CInScratch() : mOld(std::filesystem::current_path()) {
        std::filesystem::current_path(ScratchFolder());
    }
    ~CInScratch() {
        std::error_code ignored;
        std::filesystem::current_path(mOld, ignored);
    }
    CInScratch(const CInScratch&) = delete;
    CInScratch& operator=(const CInScratch&) = delete;

private:
    std::filesystem::path mOld;
};

// Writes `bytes` to a path below the scratch folder, making its folders.
inline void WriteFile(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path path = ScratchFolder() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

inline void RemoveFile(const std::string& relative) {
    std::error_code ignored;
    std::filesystem::remove(ScratchFolder() / relative, ignored);
}

// A file of the source tree (the demo's data), empty when missing.
inline std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::filesystem::path(LW_SOURCE_DIR) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The input cut at each kSeparator byte (a byte no text file of the game holds).
constexpr char kSeparator = '\x01';
inline std::vector<std::string_view> SplitInput(const uint8_t* data, size_t size) {
    std::vector<std::string_view> parts;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (size_t at = all.find(kSeparator); at != std::string_view::npos;
         at = all.find(kSeparator, start)) {
        parts.push_back(all.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(all.substr(start));
    return parts;
}

}  // namespace fuzzsupport
