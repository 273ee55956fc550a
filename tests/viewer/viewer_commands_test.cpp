// The reading program's commands on a real frame viewer (the test toolkit):
// links clicked in a page, drops, Open's home file, Home, Print without
// permission, a copy too long for the clipboard, the About notice, the
// history buttons and the background sound through a player found on the
// path (a script that records what it was given).
#include "viewer/viewer_commands.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "controls/frame_viewer.h"
#include "shared/cipher.h"
#include "support/frame_toolkit.h"
#include "support/viewer_point.h"
#include "test_support.h"
#include "viewer/about_notice.h"

namespace quillery {
namespace {

// Records one message box the commands asked the window to show, keeping its text and kind so a
// test can check both.
struct Box {
    std::string text;
    ViewerCommands::BoxKind kind;
};

// The fixture is a real TFrameViewer on the test toolkit, 800 by 600, with history capped at 15
// steps. The state's root folder and the viewer's server root both start at the scratch book
// folder. commands_ is declared after viewer_, state_ and the recording vectors, so they are built
// before it takes them and are destroyed after it.
class ViewerCommandsTest : public ::testing::Test {
protected:
    ViewerCommandsTest() {
        viewer_.SetSize(800, 600);
        viewer_.SetHistoryMaxCount(15);
        state_.rootFolder = book_.Path();
        viewer_.SetServerRoot(book_.Path());
    }

    // Creates any missing parent folders first, so a name such as "sub/b.html" works without
    // preparing "sub". It then writes the text and returns the full path under the book folder.
    std::string Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(book_ / name).parent_path());
        test::WriteFile(book_ / name, text);
        return book_ / name;
    }
    // The file the frame viewer shows now, used as the observable result of every command.
    std::string Shown() const { return viewer_.DocumentFile(); }

    // Finds the given text in the active viewer, measured with the toolkit canvas's measurer, and
    // clicks on it as a user would.
    void Click(const std::string& text) {
        testing::ClickText(*viewer_.ActiveViewer(), toolkit_.canvas.Measurer(), text);
    }

    test::ScratchFolder book_;
    testing::TestFrameToolkit toolkit_;
    TFrameViewer viewer_{toolkit_};
    ViewerState state_;
    std::vector<Box> boxes_;
    std::vector<std::string> handedOut_;
    std::vector<std::pair<bool, bool>> historyButtons_;
    // The first two hooks are left null. The other three record, in order: the (back, forward)
    // button states, each message box, and each target handed to another program.
    ViewerCommands commands_{viewer_, state_,
                             ViewerCommands::WindowHooks{
                                 nullptr, nullptr,
                                 [this](bool back, bool forward) { historyButtons_.emplace_back(back, forward); },
                                 [this](const std::string& text, ViewerCommands::BoxKind kind) {
                                     boxes_.push_back({text, kind});
                                 },
                                 [this](const std::string& target) { handedOut_.push_back(target); }}};
};

// Mail links, web links and links to existing non-page documents are handed out while the page
// stays. A link to another page is followed inside the viewer.
TEST_F(ViewerCommandsTest, LinksToMailWebAndExistingDocumentsLeaveThePageAndTheRestAreFollowed) {
    Write("manual.pdf", "%PDF");
    Write("chapter2.htm", "<P>Chapter two");
    const std::string index = Write("index.html",
                                    "<A HREF=\"MAILTO:Author@Example.org\">write</A> "
                                    "<A HREF=\"https://example.org/\">site</A> "
                                    "<A HREF=\"manual.pdf\">manual</A> "
                                    "<A HREF=\"chapter2.htm\">next</A>");
    viewer_.OpenFile(index);
    // Making the temp folder current before clicking lets the check below prove that handing a
    // target out makes the root folder current again.
    const std::string elsewhere = (std::filesystem::temp_directory_path()).string();
    ASSERT_EQ(::chdir(elsewhere.c_str()), 0);

    Click("write");
    Click("site");
    Click("manual");
    EXPECT_EQ(Shown(), index);
    EXPECT_EQ(handedOut_,
              (std::vector<std::string>{"MAILTO:Author@Example.org", "https://example.org/", book_ / "manual.pdf"}));
    EXPECT_EQ(std::filesystem::current_path().string(), book_.Path()) << "the root folder is current again";
    EXPECT_EQ(viewer_.ServerRoot(), book_.Path());

    // Following "next" opens the page in the viewer and hands nothing more out, so the count stays
    // at three.
    Click("next");
    EXPECT_EQ(Shown(), book_ / "chapter2.htm");
    EXPECT_EQ(handedOut_.size(), 3u);
}

// Each dropped file opens in turn: three files give three history steps and leave the last one
// shown. Home and root folder are not changed. The current extension is kept upper-cased with its
// dot, ".TXT" for c.txt.
TEST_F(ViewerCommandsTest, DroppedFilesOpenInTurnUntilOneIsMissingAndLeaveHomeAndRootAlone) {
    const std::string a = Write("a.html", "<P>A");
    const std::string b = Write("sub/b.html", "<P>B");
    const std::string c = Write("c.txt", "C");
    state_.homeFile = a;

    commands_.FilesDropped({a, b, c});
    EXPECT_EQ(Shown(), c);
    EXPECT_EQ(viewer_.History().size(), 3u);
    EXPECT_EQ(state_.homeFile, a);
    EXPECT_EQ(state_.rootFolder, book_.Path());
    EXPECT_EQ(state_.currentExtension, ".TXT");

    // The first name is missing, so nothing opens and c.txt stays shown.
    commands_.FilesDropped({book_ / "gone.html", a});
    EXPECT_EQ(Shown(), c) << "a drop that starts with a missing file opens nothing";
    // b.html opens, then the missing name stops the drop before a.html. The server root follows
    // the last opened file's folder, "sub".
    commands_.FilesDropped({b, book_ / "gone.html", a});
    EXPECT_EQ(Shown(), b) << "the drop stops at the missing file";
    EXPECT_EQ(viewer_.ServerRoot(), book_ / "sub");
}

// OpenAsHomeFile keeps the path exactly as given as the home file. The root folder and server root
// become that file's folder fully resolved, here book/sub. Making the book folder current lets the
// relative path be found.
TEST_F(ViewerCommandsTest, OpenedFileBecomesHomeAndItsFolderTheRootAndHomeReturnsToIt) {
    const std::string page = Write("sub/page.html", "<P>Page <A HREF=\"../other.html\">on</A>");
    Write("other.html", "<P>Other");
    const std::string picture = Write("pic.gif", "GIF89a");
    ASSERT_EQ(::chdir(book_.Path().c_str()), 0);

    commands_.OpenAsHomeFile("sub/../sub/page.html");
    EXPECT_EQ(state_.homeFile, "sub/../sub/page.html");
    EXPECT_EQ(state_.rootFolder, book_ / "sub");
    EXPECT_EQ(viewer_.ServerRoot(), book_ / "sub");
    EXPECT_NE(Shown().find("page.html"), std::string::npos);

    // Following a link away and then calling Home shows the home page again.
    Click("on");
    EXPECT_NE(Shown().find("other.html"), std::string::npos);
    commands_.Home();
    EXPECT_NE(Shown().find("page.html"), std::string::npos);

    // A missing file changes neither the page shown nor the root folder. Home afterwards adds no
    // history step.
    commands_.OpenAsHomeFile(book_ / "missing.html");
    EXPECT_NE(Shown().find("page.html"), std::string::npos) << "a missing file opens nothing";
    EXPECT_EQ(state_.rootFolder, book_ / "sub");
    const std::size_t steps = viewer_.History().size();
    commands_.Home();
    EXPECT_EQ(viewer_.History().size(), steps) << "a missing home file does nothing";

    // A picture opened as home is shown directly. Its extension becomes ".GIF" and its folder, the
    // book folder, becomes the root.
    commands_.OpenAsHomeFile(picture);
    EXPECT_EQ(Shown(), picture);
    EXPECT_EQ(state_.currentExtension, ".GIF");
    EXPECT_EQ(state_.rootFolder, book_.Path());
}

// The hook reports (back enabled, forward enabled) after each history change. With two pages
// opened it is (true, false); Back moves to the first page, giving (false, true); Forward restores
// (true, false).
TEST_F(ViewerCommandsTest, HistoryButtonsFollowTheFrameViewer) {
    viewer_.OpenFile(Write("one.html", "<P>One"));
    viewer_.OpenFile(Write("two.html", "<P>Two"));
    ASSERT_FALSE(historyButtons_.empty());
    EXPECT_EQ(historyButtons_.back(), std::make_pair(true, false));
    commands_.Back();
    EXPECT_EQ(historyButtons_.back(), std::make_pair(false, true));
    commands_.Forward();
    EXPECT_EQ(historyButtons_.back(), std::make_pair(true, false));
}

// The page is kMaxCopyLength + 10 characters, so selecting everything and copying is 10 over the
// limit. That gives an error box instead of a copy. Without print permission, Print shows an
// information box whose two lines are separated by a carriage return.
TEST_F(ViewerCommandsTest, PrintWithoutPermissionSaysSoAndCopyTooLongSaysWhy) {
    viewer_.OpenFile(Write("long.txt", std::string(TFrameViewer::kMaxCopyLength + 10, 'x')));
    state_.printPermission = false;
    commands_.Print();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Printing has been disabled.\rFor more information contact your supplier.");
    EXPECT_EQ(boxes_[0].kind, ViewerCommands::BoxKind::Information);

    commands_.SelectAll();
    commands_.CopyToClipboard();
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text, "Selected text exceeds buffer size");
    EXPECT_EQ(boxes_[1].kind, ViewerCommands::BoxKind::Error);
}

// What the About box shows is read from the screen (on_screen_labels_test).
TEST_F(ViewerCommandsTest, AboutNoticeIsHeldOnlyEnciphered) {
    // The notice is deciphered at run time. It must have at least two carriage-return line breaks
    // and name "Leafview".
    const std::string notice = DecodeText(EncipheredAboutNotice());
    EXPECT_GE(std::count(notice.begin(), notice.end(), '\r'), 2);
    EXPECT_NE(notice.find("Leafview"), std::string::npos);

    // Reads the built program's bytes from the build folder. The enciphered notice must appear in
    // them, but its first plain line must not, so the binary holds the notice only enciphered.
    std::ifstream in(std::string(QUILLERY_BUILD_DIR) + "/leafview", std::ios::binary);
    const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(program.empty());
    EXPECT_NE(program.find(EncipheredAboutNotice()), std::string::npos);
    EXPECT_EQ(program.find(notice.substr(0, notice.find('\r'))), std::string::npos);
}

// Background sound, with a player script first on the path that records its
// arguments and then waits to be stopped.
class BackgroundSoundTest : public ViewerCommandsTest {
protected:
    // Points PATH at the players folder and places an executable script called paplay there. The
    // script writes its arguments to "args", then replaces itself with a 30-second sleep, so it
    // runs until stopped. path_ is declared after players_, so the folder exists before PATH names
    // it.
    BackgroundSoundTest() : path_("PATH", players_.Path()) {
        test::WriteFile(players_ / "paplay", "#!/bin/sh\necho \"$@\" > " + (players_ / "args") + "\nexec /bin/sleep 30\n");
        std::filesystem::permissions(players_ / "paplay", std::filesystem::perms::owner_all);
    }

    // What the player was given, once it has written it.
    std::string PlayerArguments() {
        // Polls every 10 ms, up to 200 times (about two seconds), for the args file to appear. It
        // then waits 20 ms more so the write can finish, and returns an empty string if the file
        // never came.
        for (int i = 0; i < 200 && !test::PathExists(players_ / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return test::PathExists(players_ / "args") ? test::ReadFile(players_ / "args") : std::string();
    }
    // Signal 0 only checks that the process exists, and ESRCH means it does not. A zombie still
    // exists, so Gone is true only once the player has been reaped.
    static bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

    test::ScratchFolder players_;
    test::EnvironmentGuard path_;
};

// The page has two BGSOUND tags, one whose case does not match the file on disk. The recorded
// arguments must be the full path of the file that exists, plus the newline echo adds.
TEST_F(BackgroundSoundTest, APageSoundPlaysItsFileAndTheNextHistoryStepStopsAndReapsIt) {
    Write("sounds/chime.wav", "RIFF");
    const std::string first = Write("first.html", "<P>First");
    viewer_.OpenFile(first);
    viewer_.OpenFile(Write("listen.html", "<BGSOUND SRC=\"sounds/CHIME.WAV\"><BGSOUND SRC=\"sounds/chime.wav\"><P>Hear"));
    platform::Sound& sound = commands_.BackgroundSound();
    const pid_t player = sound.PlayerProcess();
    ASSERT_NE(player, 0) << "the page's sound was not started";
    EXPECT_EQ(PlayerArguments(), book_ / "sounds/chime.wav\n");
    EXPECT_TRUE(sound.Playing());

    // Going back a history step stops the sound, and the player process must also be waited for.
    commands_.Back();
    EXPECT_EQ(Shown(), first);
    EXPECT_FALSE(sound.Playing());
    EXPECT_TRUE(Gone(player)) << "the stopped player is still there (or a zombie)";
}

// Sound names are resolved against the book folder. StopSound ends the player and reaps it. A
// missing file starts no player, and neither do a MIDI file or a page, so the process stays 0.
TEST_F(BackgroundSoundTest, StopSoundEndsItAndMissingOrOtherFilesPlayNothing) {
    Write("tune.mid", "MThd");
    Write("tune.wav", "RIFF");
    commands_.SoundRequest("tune.wav", 1, false);
    const pid_t player = commands_.BackgroundSound().PlayerProcess();
    ASSERT_NE(player, 0);
    commands_.StopSound();
    EXPECT_TRUE(Gone(player));

    commands_.SoundRequest("missing.wav", 1, false);
    EXPECT_EQ(commands_.BackgroundSound().PlayerProcess(), 0);
    commands_.SoundRequest("tune.mid", 1, false);  // no MIDI player on this path
    EXPECT_EQ(commands_.BackgroundSound().PlayerProcess(), 0);
    commands_.SoundRequest("index.html", 1, false);
    EXPECT_EQ(commands_.BackgroundSound().PlayerProcess(), 0);
}

// The player script is replaced by one that exits at once, and Sound is used on its own. Polling
// up to 300 times at 10 ms waits for Playing to turn false; Gone then proves the ended player was
// waited for. Play refuses a relative name and a missing file.
TEST_F(BackgroundSoundTest, APlayerThatEndsByItselfIsWaitedFor) {
    test::WriteFile(players_ / "paplay", "#!/bin/sh\nexit 0\n");
    const std::string wave = Write("short.wav", "RIFF");
    platform::Sound sound;
    ASSERT_TRUE(sound.Play(wave));
    const pid_t player = sound.PlayerProcess();
    for (int i = 0; i < 300 && sound.Playing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(sound.Playing());
    EXPECT_TRUE(Gone(player));
    EXPECT_FALSE(sound.Play("relative.wav"));
    EXPECT_FALSE(sound.Play(book_ / "missing.wav"));
}

// The link targets the frame named "page", so tone.html opens inside the frame set rather than at
// the top. Its sound must still play, which means the handler reaches viewers created for frames.
TEST_F(BackgroundSoundTest, APageOpenedInAFramePlaysItsSound) {
    Write("chime.wav", "RIFF");
    Write("contents.html", "<A HREF=\"tone.html\" TARGET=\"page\">tone</A>");
    Write("blank.html", "<P>Blank");
    Write("tone.html", "<BGSOUND SRC=\"chime.wav\"><P>Tone");
    viewer_.OpenFile(Write("set.html", "<FRAMESET COLS=\"30%,*\"><FRAME SRC=\"contents.html\">"
                                       "<FRAME NAME=\"page\" SRC=\"blank.html\"></FRAMESET>"));
    // The click is made in the first frame's viewer, the contents page that holds the link.
    testing::ClickText(*viewer_.CurrentSet().Viewers().front(), toolkit_.canvas.Measurer(), "tone");
    EXPECT_TRUE(commands_.BackgroundSound().Playing());
    EXPECT_EQ(PlayerArguments(), book_ / "chime.wav\n");
}

// The viewer here outlives its commands. Once the commands are destroyed, no viewer in the shown
// frame set may keep a sound handler that would call into them.
TEST_F(BackgroundSoundTest, CommandsThatGoLeaveNoSoundHandlerInTheViewersShown) {
    testing::TestFrameToolkit toolkit;
    TFrameViewer viewer(toolkit);
    auto commands = std::make_unique<ViewerCommands>(viewer, state_, ViewerCommands::WindowHooks{});
    Write("a.html", "<P>A");
    Write("b.html", "<P>B");
    viewer.OpenFile(Write("set.html", "<FRAMESET COLS=\"50%,*\"><FRAME SRC=\"a.html\"><FRAME SRC=\"b.html\"></FRAMESET>"));
    ASSERT_EQ(viewer.CurrentSet().Viewers().size(), 2u);
    commands.reset();
    for (const THTMLViewer* shown : viewer.CurrentSet().Viewers()) EXPECT_FALSE(shown->OnSoundRequest);
}

// FLTK's own dialogs, driven by viewer_dialogs_xvfb_test.sh, which sets
// QUILLERY_DIALOGS_DRIVEN and answers each dialog as it comes up: the Open
// dialog cancelled, then given a page; the print dialog printing to the
// PostScript file QUILLERY_DIALOGS_PRINT_FILE (whose text the script reads);
// the box that says printing is disabled.
class ViewerDialogsTest : public ViewerCommandsTest {
protected:
    // Skips every test in this fixture unless the driving script has set QUILLERY_DIALOGS_DRIVEN.
    void SetUp() override {
        if (std::getenv("QUILLERY_DIALOGS_DRIVEN") == nullptr) GTEST_SKIP() << "run by viewer_dialogs_xvfb_test.sh";
    }
};

// The script cancels the first Open, so page and home stay unchanged. The second Open gets a
// chosen file, which becomes the shown page and the home, and its folder (the text before the last
// '/') becomes the root.
TEST_F(ViewerDialogsTest, OpenCancelledChangesNothingAndAChosenFileBecomesHome) {
    const std::string first = Write("first.html", "<P>First");
    const std::string chosen = std::getenv("QUILLERY_DIALOGS_OPEN_FILE");
    state_.homeFile = first;
    viewer_.OpenFile(first);

    commands_.Open();
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(state_.homeFile, first);

    commands_.Open();
    EXPECT_EQ(Shown(), chosen);
    EXPECT_EQ(state_.homeFile, chosen);
    EXPECT_EQ(state_.rootFolder, chosen.substr(0, chosen.rfind('/')));
}

// The script has the print dialog print to a PostScript file. The file must start with "%!PS" and
// contain a first-page marker, and no message box may have been shown.
TEST_F(ViewerDialogsTest, PrintWithPermissionGoesThroughThePrintDialog) {
    const std::string file = std::getenv("QUILLERY_DIALOGS_PRINT_FILE");
    viewer_.OpenFile(Write("recipe.html", "<H1>Marmalade</H1><P>Oranges, sugar and patience."));
    state_.printPermission = true;
    commands_.Print();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
    const std::string printed = test::PathExists(file) ? test::ReadFile(file) : std::string();
    EXPECT_EQ(printed.rfind("%!PS", 0), 0u);
    EXPECT_NE(printed.find("%%Page: 1"), std::string::npos);
}


// With the window's own boxes: the script answers the information box and
// checks that no print dialog came up.
TEST_F(ViewerDialogsTest, PrintWithoutPermissionShowsTheToolkitsInformationBox) {
    // The commands are built with empty hooks, so the toolkit's own information box is shown. The
    // driving script answers it and makes the checks, so the test itself asserts nothing.
    testing::TestFrameToolkit toolkit;
    TFrameViewer viewer(toolkit);
    ViewerState state;
    state.printPermission = false;
    ViewerCommands commands(viewer, state, ViewerCommands::WindowHooks{});
    viewer.OpenFile(Write("plain.html", "<P>Plain"));
    commands.Print();
}

}  // namespace
}  // namespace quillery
