#pragma once
// A call that meets a FIFO, run so that a test never hangs on it: a call still waiting after
// a few seconds is let go by opening and closing the FIFO's ends, and the test hears of it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace testing_support {

inline bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0644) == 0;
}

// Runs `call` on a thread; true when it returned within `seconds` with nobody at the other
// end of `fifo`. A call that waits is released (a write into the FIFO it opened then fails
// instead of ending the process) and false is returned.
inline bool ReturnsWithoutWaitingOn(const std::string& fifo, std::function<void()> call,
                                    int seconds = 5) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([done, call = std::move(call)] {
        call();
        done->store(true);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done->load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done->load()) {
        worker.join();
        return true;
    }
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    // Both ends at once: an open waiting for a reader or a writer returns, and once closed
    // again a read finds the end and a write fails.
    for (int i = 0; i < 500 && !done->load(); ++i) {
        const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (fd >= 0)
            ::close(fd);
    }
    if (done->load())
        worker.join();
    else
        worker.detach();
    std::signal(SIGPIPE, oldPipe);
    return false;
}

}  // namespace testing_support
