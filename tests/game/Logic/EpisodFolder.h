#pragma once
// A scratch game folder for episode tests: files written under a fresh temporary root,
// which is the current folder while the object lives (the loaders read relative paths).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempFolder.h"

class CEpisodFolder {
public:
    CEpisodFolder() : mPrevious(std::filesystem::current_path()), mRoot(mTemp.Root()) {
        if (mTemp.Path().empty())
            throw std::runtime_error("no temporary folder");
        std::filesystem::create_directories(mRoot / "DataLoc" / "Episodes");
        std::filesystem::create_directories(mRoot / "Data" / "Logic");
        std::filesystem::current_path(mRoot);
    }
    // The temporary root goes after this, once the current folder is back.
    ~CEpisodFolder() { std::filesystem::current_path(mPrevious); }
    CEpisodFolder(const CEpisodFolder&) = delete;
    CEpisodFolder& operator=(const CEpisodFolder&) = delete;

    // A file under the root; the path uses '/'.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(mRoot / path, std::ios::binary) << text;
    }
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(mRoot / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // An episode file in DataLoc/Episodes.
    void Episode(const std::string& name, const std::string& xml) {
        Write("DataLoc/Episodes/" + name, xml);
    }
    // logic.xml listing the given episode files.
    void Logic(const std::vector<std::string>& episodes) {
        std::string xml = "<Logic><Episodes>";
        for (const std::string& e : episodes)
            xml += "<Episode XML=\"" + e + "\"/>";
        Write("Data/Logic/logic.xml", xml + "</Episodes></Logic>");
    }
    // Copies a file of the repository into the same place under the root.
    void CopyFromSource(const std::string& path) {
        std::filesystem::copy_file(std::filesystem::path(LW_SOURCE_DIR) / path, mRoot / path,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path Root() const { return mRoot; }

private:
    testing_support::TempFolder mTemp;
    std::filesystem::path mPrevious;
    std::filesystem::path mRoot;
};
