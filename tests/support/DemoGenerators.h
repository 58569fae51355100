#pragma once
// The demo's generated files against their generators in tools/demo.
#include <cstdlib>
#include <string>

namespace testing_support {

// The exit status of "tools/demo/<script> --check": 0 when every file the generator writes is
// committed as it writes it now.
inline int CheckDemoGenerator(const std::string& script) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/" + script + "\" --check";
    return std::system(command.c_str());
}

}  // namespace testing_support
