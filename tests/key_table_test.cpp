// The key table: what every key does with all allowed and with each of a
// book's permissions taken away, the permissions read from LEAFSET.CFG's
// values, the menu's shortcuts, and the commands run on a real viewer and
// a real frame viewer, where a book that forbids copying never reaches the
// clipboard, not even with the word a search marked.
#include "controls/key_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/frame_viewer.h"
#include "controls/html_viewer.h"
#include "platform/core/canvas_test_canvas.h"
#include "shared/viewer_config.h"
#include "support/frame_toolkit.h"
#include "support/recording_host.h"
#include "test_support.h"

namespace quillery {
namespace {

// Key leaves the letter, Ctrl and Shift fields empty and sets only the Alt field; Ctrl fills the
// letter and Ctrl field, with Shift optional, matching the field order used by the hand-built
// strokes in Cases.
KeyStroke Key(KeyName name, bool alt = false) { return KeyStroke{name, 0, false, alt, false}; }
KeyStroke Ctrl(char letter, bool shift = false) { return KeyStroke{KeyName::Letter, letter, true, false, shift}; }

// One permission taken away; Everything is none.
enum class Off { Everything, Select, Print, FullMenu, Back, Forward, Open, Home };

KeyPermissions Without(Off off) {
    KeyPermissions allowed;
    switch (off) {
    case Off::Everything: break;
    case Off::Select: allowed.select = false; break;
    case Off::Print: allowed.print = false; break;
    case Off::FullMenu: allowed.fullMenu = false; break;
    case Off::Back: allowed.back = false; break;
    case Off::Forward: allowed.forward = false; break;
    case Off::Open: allowed.open = false; break;
    case Off::Home: allowed.home = false; break;
    }
    return allowed;
}

// Every Off value except Everything, so the loop over it checks each key with exactly one
// permission removed at a time.
constexpr Off kEachPermission[] = {Off::Select, Off::Print, Off::FullMenu, Off::Back, Off::Forward, Off::Open, Off::Home};

// One row of the key table: a permission not named in otherwise leaves the command at allowed.
struct KeyCase {
    const char* name;
    KeyStroke stroke;
    KeyCommand allowed;  // with every permission
    std::vector<std::pair<Off, KeyCommand>> otherwise;  // the permissions that change it
};

// A function-local static, so the table is built once on first use and shared by every test that
// walks it.
const std::vector<KeyCase>& Cases() {
    static const std::vector<KeyCase> cases = {
        {"Up", Key(KeyName::Up), KeyCommand::LineUp, {}},
        {"Down", Key(KeyName::Down), KeyCommand::LineDown, {}},
        {"Page Up", Key(KeyName::PageUp), KeyCommand::PageUp, {}},
        {"Page Down", Key(KeyName::PageDown), KeyCommand::PageDown, {}},
        {"Home", Key(KeyName::Home), KeyCommand::Top, {}},
        {"End", Key(KeyName::End), KeyCommand::Bottom, {}},
        {"Left", Key(KeyName::Left), KeyCommand::ScrollLeft, {}},
        {"Right", Key(KeyName::Right), KeyCommand::ScrollRight, {}},
        // The viewer's own history keys; only the menu's shortcuts go with a hidden button.
        {"Alt+Left", Key(KeyName::Left, true), KeyCommand::Back, {}},
        {"Alt+Right", Key(KeyName::Right, true), KeyCommand::Forward, {}},
        {"Ctrl+A", Ctrl('a'), KeyCommand::SelectAll, {{Off::Select, KeyCommand::NotMine}}},
        {"Ctrl+C", Ctrl('c'), KeyCommand::Copy, {{Off::Select, KeyCommand::NotMine}}},
        {"Ctrl+Shift+C", Ctrl('c', true), KeyCommand::Copy, {{Off::Select, KeyCommand::NotMine}}},
        {"Ctrl+P", Ctrl('p'), KeyCommand::Print, {{Off::Print, KeyCommand::PrintingDisabled}}},
        {"Ctrl+B", Ctrl('b'), KeyCommand::Back, {{Off::Back, KeyCommand::NotMine}, {Off::FullMenu, KeyCommand::NotMine}}},
        {"Ctrl+F",
         Ctrl('f'),
         KeyCommand::Forward,
         {{Off::Forward, KeyCommand::NotMine}, {Off::FullMenu, KeyCommand::NotMine}}},
        {"Ctrl+O", Ctrl('o'), KeyCommand::Open, {{Off::Open, KeyCommand::NotMine}, {Off::FullMenu, KeyCommand::NotMine}}},
        {"Ctrl+H", Ctrl('h'), KeyCommand::Home, {{Off::Home, KeyCommand::NotMine}, {Off::FullMenu, KeyCommand::NotMine}}},
        {"Ctrl+S", Ctrl('s'), KeyCommand::StopSound, {{Off::FullMenu, KeyCommand::NotMine}}},
        // Not the viewer's: plain letters, other modifiers, unknown keys.
        {"c", KeyStroke{KeyName::Letter, 'c', false, false, false}, KeyCommand::NotMine, {}},
        {"Alt+C", KeyStroke{KeyName::Letter, 'c', false, true, false}, KeyCommand::NotMine, {}},
        {"Ctrl+Alt+C", KeyStroke{KeyName::Letter, 'c', true, true, false}, KeyCommand::NotMine, {}},
        {"Ctrl+Up", KeyStroke{KeyName::Up, 0, true, false, false}, KeyCommand::NotMine, {}},
        {"Ctrl+Z", Ctrl('z'), KeyCommand::NotMine, {}},
        {"Other", KeyStroke{}, KeyCommand::NotMine, {}},
    };
    return cases;
}

// For each key the expected command starts at allowed and is replaced only by the otherwise entry
// for the removed permission; for example, Ctrl+B without FullMenu expects NotMine, while Ctrl+B
// without Print stays Back.
TEST(KeyTable, EveryKeyWithEveryPermissionAndWithoutEachOne) {
    for (const KeyCase& c : Cases()) {
        EXPECT_EQ(LookUpKey(c.stroke, Without(Off::Everything)), c.allowed) << c.name;
        for (const Off off : kEachPermission) {
            KeyCommand expected = c.allowed;
            // If a row named the same permission twice, the later entry would win.
            for (const auto& [changer, command] : c.otherwise)
                if (changer == off) expected = command;
            EXPECT_EQ(LookUpKey(c.stroke, Without(off)), expected) << c.name << " without permission " << int(off);
        }
    }
}

// With select, printing and fullMenu off, every permission reads false, whatever buttonShown holds
// for the later buttons.
TEST(KeyTable, ABookWithNothingAllowedKeepsScrollingHistoryKeysAndTheNoticeThatPrintingIsOff) {
    ViewerConfig config;
    config.select = false;
    config.printing = false;
    config.fullMenu = false;
    config.buttonShown = {false, false, false, false, true, true, true};
    const KeyPermissions allowed = KeyPermissionsOf(config);
    EXPECT_EQ(allowed, (KeyPermissions{false, false, false, false, false, false, false}));
    for (const KeyCase& c : Cases()) {
        // A non-letter key with a command of its own (arrows, paging, Home/End, Alt+Left/Right)
        // keeps it. Every letter key becomes NotMine, except Ctrl+P, which becomes
        // PrintingDisabled. So Alt+Left stays Back, while Ctrl+B becomes NotMine.
        const bool own = c.stroke.name != KeyName::Letter && c.allowed != KeyCommand::NotMine;
        const KeyCommand expected = own ? c.allowed
                                    : c.allowed == KeyCommand::Print ? KeyCommand::PrintingDisabled
                                                                     : KeyCommand::NotMine;
        EXPECT_EQ(LookUpKey(c.stroke, allowed), expected) << c.name;
    }
    EXPECT_EQ(KeyPermissionsOf(ViewerConfig{}), KeyPermissions{});
    // fullMenu is still false here, and the second button hidden must also leave forward off.
    config.buttonShown = {true, false, true, true, true, true, true};
    EXPECT_FALSE(KeyPermissionsOf(config).forward);
}

// Each menu command must have a Ctrl shortcut that the table, with everything allowed, maps back
// to that same command. Commands outside the menu get an empty optional.
TEST(KeyTable, TheMenuShowsTheControlLettersTheTableRuns) {
    for (const KeyCommand command : {KeyCommand::Back, KeyCommand::Forward, KeyCommand::Open, KeyCommand::Home,
                                     KeyCommand::SelectAll, KeyCommand::Copy, KeyCommand::StopSound}) {
        const std::optional<KeyStroke> shortcut = MenuShortcut(command);
        ASSERT_TRUE(shortcut.has_value()) << int(command);
        EXPECT_TRUE(shortcut->ctrl);
        EXPECT_EQ(LookUpKey(*shortcut, KeyPermissions{}), command) << shortcut->letter;
    }
    EXPECT_EQ(MenuShortcut(KeyCommand::Back)->letter, 'b');
    EXPECT_FALSE(MenuShortcut(KeyCommand::LineUp).has_value());
    EXPECT_FALSE(MenuShortcut(KeyCommand::Print).has_value()) << "Ctrl+P is the viewer's, not the menu's";
}

// A page with the word twice; the search marks the first.
constexpr const char* kPage = "<p>The quince jelly sets overnight.<p>More quince below.";

// The keys a reader presses after a search, run on the viewer that has
// them; what reached the clipboard.
std::vector<std::string> PressAfterFind(bool copyAllowed, THTMLViewer& viewer, testing::RecordingClipboard& clipboard,
                                        const std::function<bool(KeyCommand)>& run) {
    // Only selection follows copyAllowed; the other permissions keep their defaults.
    KeyPermissions allowed;
    allowed.select = copyAllowed;
    // The search selects the first "quince", six characters, so a Copy run right after it puts
    // just that word on the clipboard.
    EXPECT_TRUE(viewer.FindText("quince", false));
    EXPECT_EQ(viewer.SelTextLength(), 6) << "the search shows where the word is";
    // When copying is allowed this gives Copy, SelectAll, Copy: two clipboard entries, the word
    // and then the whole page. When it is not allowed, all three strokes look up as NotMine and
    // nothing runs.
    for (const KeyStroke& stroke : {Ctrl('c'), Ctrl('a'), Ctrl('c')}) {
        const KeyCommand command = LookUpKey(stroke, allowed);
        if (command != KeyCommand::NotMine) {
            // The run function returns true when the viewer handled the command.
            EXPECT_TRUE(run(command));
        }
    }
    // Even asked to copy directly, a viewer that forbids selecting copies nothing.
    run(KeyCommand::Copy);
    return clipboard.copies;
}

// The parameter is copyAllowed. Each test gets its own scratch folder with the page written into
// it.
class KeysOnViewers : public ::testing::TestWithParam<bool> {
protected:
    test::ScratchFolder folder_;
    // The lambda uses folder_, which works only because folder_ is declared, and so initialised,
    // before page_.
    std::string page_ = [this] {
        test::WriteFile(folder_ / "page.html", kPage);
        return std::string(folder_ / "page.html");
    }();
};

TEST_P(KeysOnViewers, InAViewerTheClipboardGetsTheWordOnlyWhenCopyingIsAllowed) {
    const bool copyAllowed = GetParam();
    testing::RecordingHost host;
    platform::TestCanvas canvas;
    THTMLViewer viewer(host, canvas.Measurer());
    viewer.SetSize(400, 200);
    viewer.ShowHtmlFile(page_);
    // SetNoSelect takes the opposite of copyAllowed and is set after the page is shown.
    viewer.SetNoSelect(!copyAllowed);
    const auto copies =
        PressAfterFind(copyAllowed, viewer, host.clipboard, [&](KeyCommand c) { return RunViewerKey(c, viewer); });
    if (copyAllowed) {
        ASSERT_EQ(copies.size(), 3u);
        EXPECT_EQ(copies[0], "quince");
        // The second copy followed Select All, so it holds text beyond the first paragraph's word.
        EXPECT_NE(copies[1].find("overnight"), std::string::npos);
    } else {
        EXPECT_TRUE(copies.empty()) << copies.front();
        // Select All looked up as NotMine, so the selection is still the six characters the search
        // marked.
        EXPECT_EQ(viewer.SelTextLength(), 6) << "Select All changed the search's mark";
    }
}

TEST_P(KeysOnViewers, InAFrameTheClipboardGetsTheWordOnlyWhenCopyingIsAllowed) {
    const bool copyAllowed = GetParam();
    testing::TestFrameToolkit toolkit;
    TFrameViewer frames(toolkit);
    // Here SetNoSelect is set on the frame viewer before the file opens, and the active viewer is
    // the one searched.
    frames.SetSize(600, 400);
    frames.SetNoSelect(!copyAllowed);
    frames.OpenFile(page_);
    THTMLViewer& viewer = *frames.ActiveViewer();
    // The clipboard belongs to the first frame's slot host. A dynamic_cast on a reference throws
    // std::bad_cast if that slot is not a TestViewerSlot.
    auto& host = dynamic_cast<testing::TestViewerSlot&>(*frames.CurrentSet().Frames()[0]->Slot()).host;
    const auto copies =
        PressAfterFind(copyAllowed, viewer, host.clipboard, [&](KeyCommand c) { return RunFrameKey(c, frames); });
    if (copyAllowed) {
        ASSERT_EQ(copies.size(), 3u);
        EXPECT_EQ(copies[0], "quince");
    } else {
        EXPECT_TRUE(copies.empty()) << copies.front();
    }
}

// Bool() runs each test twice, with copying forbidden and allowed.
INSTANTIATE_TEST_SUITE_P(CopyAllowedOrNot, KeysOnViewers, ::testing::Bool());

TEST(KeyTable, ScrollKeysMoveTheViewerAndAreNotTheFrameViewers) {
    test::ScratchFolder folder;
    std::string text;
    // Two hundred paragraphs in a 200-pixel-high viewer, so End has room to scroll and Home must
    // bring it back to 0.
    for (int i = 0; i < 200; ++i) text += "<p>line " + std::to_string(i);
    test::WriteFile(folder / "long.html", text);
    testing::RecordingHost host;
    platform::TestCanvas canvas;
    THTMLViewer viewer(host, canvas.Measurer());
    viewer.SetSize(400, 200);
    viewer.ShowHtmlFile(folder / "long.html");
    ASSERT_TRUE(RunViewerKey(LookUpKey(Key(KeyName::End), KeyPermissions{}), viewer));
    EXPECT_GT(viewer.VScrollPos(), 0);
    ASSERT_TRUE(RunViewerKey(LookUpKey(Key(KeyName::Home), KeyPermissions{}), viewer));
    EXPECT_EQ(viewer.VScrollPos(), 0);
    testing::TestFrameToolkit toolkit;
    TFrameViewer frames(toolkit);
    // A frame viewer with nothing opened reports false for scrolling, printing, opening and
    // NotMine alike.
    for (const KeyCommand command : {KeyCommand::LineDown, KeyCommand::Print, KeyCommand::Open, KeyCommand::NotMine})
        EXPECT_FALSE(RunFrameKey(command, frames)) << int(command);
    // Print is not the viewer's to run either.
    EXPECT_FALSE(RunViewerKey(KeyCommand::Print, viewer));
}

}  // namespace
}  // namespace quillery
