// `bindery --compile FILE`: FILE is read first and written only when it was
// a settings file and the compile wrote the book.
#include "tool/compile/console_compile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "test_support.h"

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test::EnvironmentGuard;
using test::PathExists;
using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

// Each case must end with exit code 1 and its message, leave an existing file with the same inode
// and bytes, and create neither the settings file under the config folder nor Book.exe.
TEST(ConsoleCompile, AFileThatIsNotASettingsFileOrACompileThatFailsLeavesItAlone) {
    ScratchFolder world;
    // Both the config folder and the temporary folder point inside the scratch folder, so anything
    // the compile writes or leaves behind shows up where this test looks.
    const EnvironmentGuard config("XDG_CONFIG_HOME", world / "config");
    const EnvironmentGuard temporary("TMPDIR", world.Path());
    const struct {
        const char* name;
        std::optional<std::string> content;  // none: no such file
        std::string message;
    } cases[] = {
        {"p2.html", "<html><body><p>A page typed where the settings go.</p></body></html>\n",
         "bindery: error: Not a settings file (it holds no settings section) - "},
        {"empty.ini", "", "bindery: error: Not a settings file (it holds no settings section) - "},
        {"garbage.ini", std::string("\x7f" "ELF\x02\x01\x01\0[\xfe]=\r\n\x1a", 15),
         "bindery: error: Not a settings file (it holds no settings section) - "},
        {"mistyped.ini", std::nullopt, "bindery: error: Settings file not found - "},
        {"no-target.ini", "\r\n[Window]\r\nCaption=Book\r\n[Compiler]\r\nExe=\r\n",
         "bindery: error: Please specify a target EXE file name to create"},
    };
    for (const auto& c : cases) {
        const std::string file = world / c.name;
        // This is filled only when the case writes a file; mistyped.ini never reaches the inode
        // comparison.
        struct stat before {};
        if (c.content) {
            WriteFile(file, *c.content);
            ASSERT_EQ(::stat(file.c_str(), &before), 0);
        }
        std::ostringstream messages;
        EXPECT_EQ(RunConsoleCompile({file, false}, messages), 1) << c.name;
        EXPECT_NE(messages.str().find(c.message), std::string::npos) << c.name << ": " << messages.str();
        if (c.content) {
            struct stat after {};
            ASSERT_EQ(::stat(file.c_str(), &after), 0);
            // A matching inode shows the file was not replaced, for example by writing a new file
            // and renaming it over the old one, even if the bytes came out the same.
            EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
            EXPECT_EQ(ReadFile(file), *c.content) << c.name;
        } else {
            EXPECT_FALSE(PathExists(file)) << c.name;
        }
        EXPECT_FALSE(PathExists(world / "config/quillery/LEAFSET.CFG")) << c.name;
        EXPECT_FALSE(PathExists(world / "Book.exe")) << c.name;
    }
    // Nothing else was made beside them: no temporary folder stays.
    std::size_t entries = 0;
    // Entries named config are skipped whether or not that folder was made. Four of the five cases
    // wrote a file (mistyped.ini did not), so a count of 4 means nothing else stayed behind.
    for (const auto& e : fs::directory_iterator(world.Path())) entries += e.path().filename() != "config";
    EXPECT_EQ(entries, 4u);
}

}  // namespace
}  // namespace quillery
