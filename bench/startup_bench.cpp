// Seconds from the program's entry to its first main-menu frame, on the desktop backend
// (SDL and OpenGL: run under a display, e.g. `xvfb-run -a build/release/bench/startup_bench`)
// beside the null backend, in one run. Each start is a fresh process of a probe program
// (startup_probe_sdl, startup_probe_null) on the demo data with the logo times set to 0,
// in a private home; the probe reports its own time, so process creation is not counted.
// The counter cpu_s is the processor time of a whole start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The demo installation with every logo shown for no time: links to the data, a config
// of its own.
class CInstall {
public:
    CInstall() {
        std::string pattern = (fs::temp_directory_path() / "lw_startup_XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        const fs::path source = LW_SOURCE_DIR;
        fs::create_directories(root / "install" / "DataLoc");
        fs::create_directory_symlink(source / "Data", root / "install" / "Data");
        for (const fs::directory_entry& entry : fs::directory_iterator(source / "DataLoc")) {
            if (entry.path().filename() != "config.xml") {
                fs::create_symlink(entry.path(),
                                   root / "install" / "DataLoc" / entry.path().filename());
            }
        }
        std::ifstream in(source / "DataLoc" / "config.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string config = text.str();
        const std::string logo = "<Logo ";
        const size_t at = config.find(logo);
        if (at != std::string::npos) {
            config.replace(at, config.find("/>", at) - at,
                           "<Logo TimePlus=\"0\" TimeVisible=\"0\" TimeMinus=\"0\" Skip=\"1\"");
        }
        std::ofstream(root / "install" / "DataLoc" / "config.xml") << config;
        for (const char* folder : {"data", "run", "home"}) {
            fs::create_directories(root / folder);
        }
        fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
    }
    ~CInstall() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

const CInstall& Install() {
    static CInstall install;
    return install;
}

// One start of the probe; the seconds it reports, or a negative value when it failed. `cpu`
// gets the processor seconds the whole process took (user and system).
double StartOnce(const char* probe, double* cpu = nullptr) {
    const CInstall& install = Install();
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("XDG_", 0) != 0 && text.rfind("HOME=", 0) != 0 &&
            text.rfind("SDL_AUDIODRIVER=", 0) != 0) {
            variables.push_back(text);
        }
    }
    variables.push_back("HOME=" + (install.root / "home").string());
    variables.push_back("XDG_DATA_HOME=" + (install.root / "data").string());
    variables.push_back("XDG_RUNTIME_DIR=" + (install.root / "run").string());
    // The same silent sound device on both roads.
    variables.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string folder = (install.root / "install").string();
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char* argv[] = {const_cast<char*>(probe), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, probe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeFds[0]);
    if (spawned != 0) {
        return -1.0;
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    if (cpu) {
        *cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1.0;
    }
    return std::strtod(output.c_str(), nullptr);
}

void StartToMainMenu(benchmark::State& state, const char* probe) {
    // The first start makes the save folder and the profile list; later ones are a
    // returning player's.
    if (StartOnce(probe) < 0.0) {
        state.SkipWithError("the probe did not reach the main menu (no display?)");
        return;
    }
    double cpu = 0.0;
    for (auto _ : state) {
        double startCpu = 0.0;
        const double seconds = StartOnce(probe, &startCpu);
        if (seconds < 0.0) {
            state.SkipWithError("a start failed");
            return;
        }
        cpu += startCpu;
        state.SetIterationTime(seconds);
    }
    // The processor time of a whole start, process creation and exit included: under a
    // loaded machine the wall time varies, this much less.
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void BM_StartToMainMenuSdl(benchmark::State& state) {
    StartToMainMenu(state, LW_STARTUP_PROBE_SDL);
}
BENCHMARK(BM_StartToMainMenuSdl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartToMainMenuNull(benchmark::State& state) {
    StartToMainMenu(state, LW_STARTUP_PROBE_NULL);
}
BENCHMARK(BM_StartToMainMenuNull)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
