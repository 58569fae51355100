// back_twin_writer DATA_ROOT [SCENE_XML...]
// Writes the binary twin of each scene logic file beside it: of the files named (paths
// relative to DATA_ROOT, e.g. "Data\Level\Back_Wharf.xml"), or of every scene file in
// DATA_ROOT/Data/Level and DATA_ROOT/Data/Regions (an XML file whose root is <Level>).
#include <tinyxml.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Levels/BackTwin.h"
#include "platform/Paths.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace {

bool IsSceneFile(const std::wstring& path) {
    TiXmlDocument document;
    if (!qmxxml::LoadDocument(document, path))
        return false;
    const TiXmlElement* root = document.RootElement();
    return root != nullptr && qmxcore::EqualNoCase(std::string(root->Value()), "Level");
}

void ListSceneFiles(const std::wstring& folder, std::vector<std::wstring>& names) {
    for (const platform::SDirEntry& entry : platform::ScanFolder(folder)) {
        const std::wstring& name = entry.name;
        if (entry.isFolder || name.size() < 4 ||
            !qmxcore::EqualNoCase(name.substr(name.size() - 4), L".xml"))
            continue;
        const std::wstring path = folder + L"\\" + name;
        if (IsSceneFile(path))
            names.push_back(path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: back_twin_writer DATA_ROOT [SCENE_XML...]\n";
        return 2;
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::cerr << "cannot enter " << argv[1] << ": " << error.message() << "\n";
        return 2;
    }
    std::vector<std::wstring> names;
    for (int i = 2; i < argc; ++i)
        names.push_back(qmxcore::FromUtf8(argv[i]));
    if (names.empty()) {
        ListSceneFiles(L"Data\\Level", names);
        ListSceneFiles(L"Data\\Regions", names);
    }
    int failed = 0;
    for (const std::wstring& name : names) {
        std::wstring written;
        std::wstring problem;
        if (WriteBackTwin(name, written, problem)) {
            std::cout << "wrote " << qmxcore::ToUtf8(written) << "\n";
        } else {
            std::cerr << qmxcore::ToUtf8(name) << ": " << qmxcore::ToUtf8(problem) << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
