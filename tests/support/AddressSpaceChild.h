#pragma once
// Runs a piece of a test in a forked child whose address space is limited: an allocation
// past the limit fails as it would on a machine without the memory. The child's exit code
// is the piece's result.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <optional>

namespace testing_support {

// `limit` is asked in the child and gets the address space it already holds.
inline std::optional<int> RunUnderAddressSpaceLimit(const std::function<size_t(size_t)>& limit,
                                                    const std::function<int()>& piece) {
    const pid_t child = ::fork();
    if (child == 0) {
        size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t bytes =
            static_cast<rlim_t>(limit(pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE))));
        const rlimit space{bytes, bytes};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &space) != 0)
            ::_exit(255);
        ::_exit(piece());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

// The piece may take `headroom` bytes of address space more than the child holds.
inline std::optional<int> RunWithAddressSpaceHeadroom(size_t headroom,
                                                      const std::function<int()>& piece) {
    return RunUnderAddressSpaceLimit([headroom](size_t used) { return used + headroom; }, piece);
}

}  // namespace testing_support
