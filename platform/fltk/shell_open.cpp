/*
 * Starts other programs with posix_spawn or posix_spawnp from an argument vector and does not wait
 * for them. Each child's pid is handed to an FLTK timeout that polls it once a second until it has
 * ended. ShellOpen passes a checked target, made absolute, to xdg-open; ShellOpenArguments runs a
 * checked vector looked up on the path; StartProgram runs an absolute path without any path
 * search.
 */
#include "platform/fltk/shell_open.h"

#include <FL/Fl.H>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

extern char** environ;

namespace quillery::platform {

namespace {

constexpr double kReapInterval = 1.0;

// Started programs are waited for from the event loop, so none is left as a
// zombie and the window never blocks on one.
void ReapWhenEnded(void* data) {
    const auto pid = static_cast<pid_t>(reinterpret_cast<std::intptr_t>(data));
    // waitpid with WNOHANG answers 0 while the child still runs, so the timeout is repeated; any
    // other answer (reaped or error) lets the timer lapse.
    if (::waitpid(pid, nullptr, WNOHANG) == 0) Fl::repeat_timeout(kReapInterval, ReapWhenEnded, data);
}

bool Spawn(const std::vector<std::string>& args, bool searchPath) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = searchPath ? ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)
                                 : ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) return false;
    // The pid travels in the timeout's void* by way of intptr_t and is unpacked the same way in
    // ReapWhenEnded.
    Fl::add_timeout(kReapInterval, ReapWhenEnded, reinterpret_cast<void*>(static_cast<std::intptr_t>(pid)));
    return true;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    // When getcwd fails, relative targets are made absolute against the root folder.
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

}  // namespace

bool ShellOpen(const std::string& target) {
    const std::optional<std::string> argument = ShellOpenArgument(target, CurrentFolder());
    if (!argument) return false;
    return Spawn({"xdg-open", *argument}, true);
}

bool ShellOpenArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty() || !std::all_of(arguments.begin(), arguments.end(), IsAcceptableLaunchName)) return false;
    return Spawn(arguments, true);
}

bool StartProgram(const std::string& program) {
    if (!IsAcceptableLaunchName(program) || program.front() != '/') return false;
    return Spawn({program}, false);
}

}  // namespace quillery::platform
