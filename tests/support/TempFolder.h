/*
 * Makes a uniquely named folder in the system's temporary directory on construction and deletes it
 * on destruction. Write and Read reach files through Native, which places a relative name below
 * the folder; Wide does the same for wide text.
 */
#pragma once
// A scratch folder per test, removed with everything in it when the test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "qmxcore/WideText.h"

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lw_test_XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
        if (char* made = ::mkdtemp(pattern.data()))
            mPath = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return mPath; }
    std::filesystem::path Root() const { return mPath; }
    std::wstring WPath() const { return qmxcore::FromUtf8(mPath); }
    std::string Native(const std::string& relative) const { return mPath + "/" + relative; }
    std::wstring Wide(const std::wstring& relative) const { return WPath() + L"/" + relative; }

    // Writes a file below the folder, creating its parents.
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = Native(relative);
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are handed over
        // before Write returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Native(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string mPath;
};

}  // namespace testing_support
