/*
 * Plays a sound file by starting an outside player found on PATH, and stops it by killing the
 * player's whole process group. Play stops any earlier player, checks the file, then tries the
 * players PlayersFor lists until one starts. player_ holds that player's pid, with 0 meaning none.
 * Start spawns the player through SpawnSetup, which gives it its own group, default signal
 * handling and /dev/null streams. Playing reaps a finished player without blocking, and the
 * destructor stops any player still running.
 */
#include "platform/core/sound.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/core/shell_open_check.h"
#include "shared/wmiscio.h"

// posix_spawn is given environ so the player inherits this process's environment.
extern char** environ;

namespace quillery::platform {

namespace {

// posix_spawn's attributes and file actions, freed with the scope.
class SpawnSetup {
public:
    SpawnSetup() {
        ::posix_spawnattr_init(&attributes_);
        ::posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnSetup() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // A process group of its own (so that Stop reaches whatever the player
    // starts), default signal handling and mask, and no terminal streams.
    void ForPlayer() {
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        // These signals go back to their default action in the player, even if this process
        // ignores or catches them.
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, signal);
        ::posix_spawnattr_setpgroup(&attributes_, 0);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setflags(&attributes_, static_cast<short>(POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                                    POSIX_SPAWN_SETSIGDEF));
        // Standard input is opened read-only and the two output streams write-only, all on
        // /dev/null.
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ::posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }

    const posix_spawnattr_t* Attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

pid_t Start(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // argv points into arguments, which outlive the spawn. argv[0] stays the bare player name, not
    // the path that was found.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    SpawnSetup setup;
    setup.ForPlayer();
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno; any failure maps to 0, the
    // no-player value.
    if (::posix_spawn(&pid, program.c_str(), setup.Actions(), setup.Attributes(), argv.data(), environ) != 0) return 0;
    return pid;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindOnSearchPath(const std::string& program, const std::string& searchPath) {
    std::size_t start = 0;
    // Because of <=, a trailing ':' still yields an empty last entry, which the check below skips;
    // "/usr/bin:" therefore tests only /usr/bin.
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        const std::string folder = searchPath.substr(start, end - start);
        // Only absolute folders: an empty or relative entry would mean the
        // current folder, which may be the book's own.
        if (!folder.empty() && folder.front() == '/') {
            // For example, "/usr/bin/" with "aplay" gives "/usr/bin/aplay", and "/usr/bin" gives
            // the same.
            const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + program;
            if (IsExecutableFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

std::vector<std::vector<std::string>> Sound::PlayersFor(const std::string& file) {
    // The suffix is matched on a lowered copy, so "SONG.WAV" counts as a wav, while the players
    // receive the name as given.
    const std::string low = LowerAscii(file);
    const auto endsWith = [&low](const std::string& suffix) {
        return low.size() >= suffix.size() && low.compare(low.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // The players are tried in this order, and the first one found and started is used.
    if (endsWith(".wav")) return {{"pw-play", file}, {"paplay", file}, {"aplay", "-q", file}};
    if (endsWith(".mid") || endsWith(".rmi")) return {{"timidity", "-q", file}};
    return {};
}

Sound::~Sound() { Stop(); }

bool Sound::Play(const std::string& file) {
    Stop();
    // Only absolute paths of regular files are played. IsAcceptableLaunchName keeps control
    // characters out of the player's arguments.
    if (file.empty() || file.front() != '/' || !IsAcceptableLaunchName(file) || !IsRegularFile(file)) return false;
    const char* searchPath = std::getenv("PATH");
    for (const std::vector<std::string>& player : PlayersFor(file)) {
        // An unset PATH finds nothing, since an empty search path has no absolute entry.
        const std::string program = FindOnSearchPath(player.front(), searchPath != nullptr ? searchPath : "");
        if (program.empty()) continue;
        player_ = Start(program, player);
        if (player_ != 0) return true;
    }
    return false;
}

// SIGKILL cannot be caught or ignored, so the wait that follows is short and
// the window never hangs on a player that will not stop.
void Sound::Stop() {
    if (player_ == 0) return;
    ::kill(-player_, SIGKILL);
    while (::waitpid(player_, nullptr, 0) < 0 && errno == EINTR) {
    }
    player_ = 0;
}

bool Sound::Playing() {
    if (player_ == 0) return false;
    // Any non-zero result, whether the player was reaped or waitpid failed, forgets the pid.
    if (::waitpid(player_, nullptr, WNOHANG) == 0) return true;
    player_ = 0;
    return false;
}

}  // namespace quillery::platform
