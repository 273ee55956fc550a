#pragma once
// Background sounds (.wav, .mid, .rmi) through whatever sound service the
// machine has, found when a sound is asked for: a player program on the
// path (pw-play, paplay or aplay for waves, timidity for MIDI) is started
// on the file's absolute path, with an argument vector and in a process
// group of its own.  Nothing is linked against a sound library, so a
// program that uses this starts on a machine without sound and is simply
// silent there.  One sound at a time; it plays once.
#include <string>
#include <sys/types.h>
#include <vector>

namespace quillery::platform {

class Sound {
public:
    Sound() = default;
    ~Sound();  // stops the sound
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Stops any sound, then starts `file` (an absolute path) with the first
    // player for its extension found on the path.  False when the file is
    // not a sound this plays, is not there, or no player could be started.
    bool Play(const std::string& file);
    // Ends the player and its process group and waits for it.
    void Stop();
    // True while a started player still runs; one that has ended is waited
    // for here, so none is left behind as a zombie.
    bool Playing();
    // The player's process, 0 when none was started.
    pid_t PlayerProcess() const { return player_; }

    // The player programs tried, in order, for a file of this name.
    static std::vector<std::vector<std::string>> PlayersFor(const std::string& file);

private:
    pid_t player_ = 0;
};

// The absolute path of `program` in the folders of `searchPath` (a PATH
// value), or empty when none of them holds an executable of that name.
std::string FindOnSearchPath(const std::string& program, const std::string& searchPath);

}  // namespace quillery::platform
