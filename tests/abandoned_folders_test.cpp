// Extraction folders left behind by a viewer that was killed: the next run
// removes those whose owner is gone, and nothing else under the temporary
// folder.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "test_support.h"
#include "viewer/sfx/abandoned_folders.h"
#include "viewer/sfx/extraction_folder.h"

namespace quillery {
namespace {

using test::PathExists;
using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

// The lock file's name as a std::string, so that paths can be joined to it with +.
const std::string kLock(kOwnerLockName);

// A viewer run in a child process: it makes its extraction folder with a
// file in it, reports the folder's name and waits until it is killed, as
// `kill -9` or a power cut would end it.
class ChildViewer {
public:
    // The pipe carries the extraction folder's path from the child to the parent, and the parent
    // blocks in read until the child writes it or the pipe closes.
    explicit ChildViewer(const std::string& temp) {
        int report[2];
        if (::pipe(report) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(report[0]);
            // The folder is made in the child, so the child holds its lock and the parent does
            // not.
            ExtractionFolder folder(temp);
            WriteFile(folder.Path() + "page.html", "p");
            const std::string name = folder.Path();
            // The path goes without a terminator: the parent keeps exactly the bytes it reads.
            [[maybe_unused]] ssize_t n = ::write(report[1], name.data(), name.size());
            ::close(report[1]);
            // The child waits here and never returns, so its ExtractionFolder is never destroyed
            // and the folder stays behind just as a killed viewer's would.
            for (;;) ::pause();
        }
        ::close(report[1]);
        char buffer[4096];
        // One read of at most 4096 bytes. If it reads nothing or fails, Path() is empty and the
        // test's later checks fail.
        const ssize_t got = ::read(report[0], buffer, sizeof buffer);
        ::close(report[0]);
        path_ = got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
    }
    // Killing in the destructor keeps any child from outliving a test that ends early.
    ~ChildViewer() { Kill(); }
    // Copies would kill and wait on one pid twice.
    ChildViewer(const ChildViewer&) = delete;
    ChildViewer& operator=(const ChildViewer&) = delete;

    const std::string& Path() const { return path_; }
    // Reaping with waitpid ensures the child has fully exited before the next removal pass looks
    // at its lock. Setting pid_ to -1 turns a second call, or a failed fork, into a no-op.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string path_;
};

// Each removal pass should take only the folder of the one viewer just killed. The live viewer's
// folder and this process's own folder stay.
TEST(AbandonedFolders, AKilledViewersFolderGoesAndALiveOnesStays) {
    ScratchFolder temp;
    ChildViewer killed(temp.Path()), live(temp.Path());
    ASSERT_TRUE(PathExists(killed.Path() + "page.html"));
    ASSERT_TRUE(PathExists(live.Path() + "page.html"));
    // This process's own folder, whose lock is held for the whole test, must survive both passes.
    ExtractionFolder own(temp.Path());

    killed.Kill();
    EXPECT_EQ(RemoveAbandonedExtractionFolders(temp.Path()), 1u);
    EXPECT_FALSE(PathExists(killed.Path()));
    EXPECT_EQ(ReadFile(live.Path() + "page.html"), "p");
    EXPECT_TRUE(PathExists(own.Path() + kLock));

    live.Kill();
    EXPECT_EQ(RemoveAbandonedExtractionFolders(temp.Path()), 1u);
    EXPECT_FALSE(PathExists(live.Path()));
    EXPECT_TRUE(PathExists(own.Path() + kLock));
}

// A folder under the temporary folder that looks more or less like a
// leftover; `make` builds it below `temp` with a lock file nobody holds,
// unless the case says otherwise, and returns false when this machine cannot
// make it (another user's folder needs root).
struct LookAlike {
    // Label printed with each failure.
    const char* what;
    std::function<bool(const std::string& temp, const std::string& outside)> make;
    // Whether one removal pass is expected to take the look-alike.
    bool removed;
};

// mkdir's mode is reduced by the umask, so chmod then sets the exact mode. The lock file holds an
// owner record whose lock nobody holds.
bool MakeFolder(const std::string& path, mode_t mode, bool withLock) {
    if (::mkdir(path.c_str(), 0700) != 0 || ::chmod(path.c_str(), mode) != 0) return false;
    if (withLock) WriteFile(path + "/" + kLock, "12345\n");
    WriteFile(path + "/page.html", "p");
    return true;
}

std::vector<LookAlike> LookAlikes() {
    return {
        {"a leftover with a free lock",
         [](const std::string& t, const std::string&) { return MakeFolder(t + "/leafview-free01", 0700, true); }, true},
        {"no lock file",
         [](const std::string& t, const std::string&) { return MakeFolder(t + "/leafview-nolock", 0700, false); },
         false},
        {"mode other than 0700",
         [](const std::string& t, const std::string&) { return MakeFolder(t + "/leafview-shared", 0755, true); },
         false},
        {"a name of another pattern",
         [](const std::string& t, const std::string&) { return MakeFolder(t + "/other-free01", 0700, true); }, false},
        {"a link named leafview-* to a leftover-like folder",
         [](const std::string& t, const std::string& o) {
             // The link's target lies outside the temporary folder, so any change to the outside
             // count shows that removal followed the link.
             return MakeFolder(o + "/target", 0700, true) &&
                    ::symlink((o + "/target").c_str(), (t + "/leafview-link01").c_str()) == 0;
         },
         false},
        {"a lock file that is a link",
         [](const std::string& t, const std::string& o) {
             WriteFile(o + "/lockable", "");
             return MakeFolder(t + "/leafview-lnlock", 0700, false) &&
                    ::symlink((o + "/lockable").c_str(), (t + "/leafview-lnlock/" + kLock).c_str()) == 0;
         },
         false},
        {"a lock file that is a folder",
         [](const std::string& t, const std::string&) {
             return MakeFolder(t + "/leafview-dirlck", 0700, false) &&
                    ::mkdir((t + "/leafview-dirlck/" + kLock).c_str(), 0700) == 0;
         },
         false},
        {"a regular file named leafview-*",
         [](const std::string& t, const std::string&) {
             WriteFile(t + "/leafview-file01", "f");
             return true;
         },
         false},
        {"another user's folder",
         [](const std::string& t, const std::string&) {
             // Only root can change the owner. Both the lock file and the folder are given another
             // uid, the lock first, because lchown does not follow links.
             const std::string path = t + "/leafview-other1";
             return ::geteuid() == 0 && MakeFolder(path, 0700, true) &&
                    ::lchown((path + "/" + kLock).c_str(), 65534, 65534) == 0 &&
                    ::lchown(path.c_str(), 65534, 65534) == 0;
         },
         false},
    };
}

// Each case gets fresh scratch folders, so counts from one case cannot reach another.
TEST(AbandonedFolders, OnlyRealPrivateFoldersOfOursWithAFreeLockGo) {
    for (const LookAlike& c : LookAlikes()) {
        ScratchFolder temp, outside;
        if (!c.make(temp.Path(), outside.Path())) {
            // A case this machine cannot build is reported and skipped, not failed.
            std::cout << "not made here: " << c.what << '\n';
            continue;
        }
        // Counts every entry at the top of the temporary folder, links and plain files included,
        // before and after the pass.
        const auto before = std::distance(std::filesystem::directory_iterator(temp.Path()), {});
        const auto outsideBefore = std::distance(std::filesystem::recursive_directory_iterator(outside.Path()), {});
        EXPECT_EQ(RemoveAbandonedExtractionFolders(temp.Path()), c.removed ? 1u : 0u) << c.what;
        const auto after = std::distance(std::filesystem::directory_iterator(temp.Path()), {});
        EXPECT_EQ(after, c.removed ? before - 1 : before) << c.what;
        // An unchanged recursive count outside proves that no link was followed during removal.
        EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(outside.Path()), {}), outsideBefore)
            << c.what;
    }
}

TEST(AbandonedFolders, AMissingTemporaryFolderIsNoError) {
    // A folder that cannot be read means zero removals, not an error.
    EXPECT_EQ(RemoveAbandonedExtractionFolders("/nonexistent-quillery-temp/"), 0u);
}

}  // namespace
}  // namespace quillery
