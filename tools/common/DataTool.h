#pragma once
// The frame the data tools share: `tool DATA_ROOT [FILE...]` runs from DATA_ROOT and
// writes one output per named file, reporting each.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "qmxcore/WideText.h"

// Enters DATA_ROOT (argv[1]) and collects the file names after it. False (usage or the
// reason printed) when the tool cannot start.
inline bool EnterDataRoot(int argc, char** argv, const char* usage,
                          std::vector<std::wstring>& names) {
    if (argc < 2) {
        std::cerr << "usage: " << usage << "\n";
        return false;
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::cerr << "cannot enter " << argv[1] << ": " << error.message() << "\n";
        return false;
    }
    for (int i = 2; i < argc; ++i)
        names.push_back(qmxcore::FromUtf8(argv[i]));
    return true;
}

// Runs `write(name, written, problem)` on each name; the exit status is 1 when any failed.
template <class Write>
int WriteEach(const std::vector<std::wstring>& names, Write write) {
    int failed = 0;
    for (const std::wstring& name : names) {
        std::wstring written;
        std::wstring problem;
        if (write(name, written, problem)) {
            std::cout << "wrote " << qmxcore::ToUtf8(written) << "\n";
        } else {
            std::cerr << qmxcore::ToUtf8(name) << ": " << qmxcore::ToUtf8(problem) << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
