#pragma once
// The viewer control on FLTK: a thin group round THTMLViewer (controls/
// html_viewer.h), which holds all of its logic.  It holds the paint panel,
// which keeps its picture in an off-screen buffer (a scroll moves it and
// paints only the strip uncovered; a damaged band is painted alone) and
// holds the page's form widgets, the two scroll bars, placed where the viewer's
// ArrangeScrollBars puts them, and the page's FltkDocumentHost.  It takes
// the keyboard focus when clicked; the arrows, Page Up/Down, Home and End
// and the wheel scroll.  The mouse goes to the viewer as it comes (the
// viewer decides what is a click, a drag or a double-click); a drag outside
// the panel scrolls it every 100 ms.
#include <FL/Fl_Group.H>
#include <FL/Fl_Scrollbar.H>

#include <memory>
#include <string>
#include <vector>

#include "controls/fltk/fltk_document_host.h"
#include "controls/html_viewer.h"
#include "controls/key_table.h"
#include "platform/fltk/canvas_fltk.h"

namespace quillery {

// The key of the current FLTK key event, as the key table takes it.
KeyStroke EventKeyStroke();

class HtmlViewerWidget : public Fl_Group {
public:
    HtmlViewerWidget(int x, int y, int width, int height);
    ~HtmlViewerWidget() override;

    THTMLViewer& Viewer() { return *viewer_; }
    // Where the page is painted, in window coordinates.
    platform::Rect PanelBounds() const;

    // Prints pages `from` to `to` (from 1) of the page shown: on the printer
    // picked in FLTK's print dialog, or into a PostScript file.  Gives the
    // last page printed (0: nothing, or the dialog was cancelled); a printer
    // that cannot be opened says so in an error box.  Ctrl+P prints all.
    static constexpr int kAllPages = 1 << 30;
    int PrintPages(int from, int to);
    int PrintPagesToFile(const std::string& postScriptFile, int from, int to);

    // Keys go through the key table (controls/key_table.h) under these
    // permissions (when unset: all allowed) and the viewer's own NoSelect.
    std::function<KeyPermissions()> AllowedKeys;
    // The owner runs a key's command before the widget would (a frame
    // viewer's history and copy, the program's menu); true when it did.
    std::function<bool(KeyCommand command)> OnKeyCommand;

    void resize(int x, int y, int width, int height) override;
    int handle(int event) override;

protected:
    void draw() override;

private:
    class PaintPanel;

    std::unique_ptr<Fl_Scrollbar> MakeScrollBar(int type, int lineStep, Fl_Callback* moved);
    // Brings the panel, the bars and their ranges in line with the viewer.
    void Sync();
    bool CommandKey();
    void ShowBusy(bool busy);
    void RunGuarded(const std::function<void()>& action);
    int PrintOn(platform::Printer& printer, int from, int to);
    static void RunPosted(void* data);

    // What the last Sync saw, to tell a scroll from a change of the page.
    struct SyncedState {
        int layouts = -1;
        int documentHeight = 0;
        int horizontal = 0;
        platform::Rect panel;
        bool operator==(const SyncedState&) const = default;
    };

    platform::FltkMeasurer measurer_;
    SyncedState synced_;
    int syncedPosition_ = 0;
    std::unique_ptr<PaintPanel> panel_;
    std::unique_ptr<Fl_Scrollbar> vertical_;
    std::unique_ptr<Fl_Scrollbar> horizontal_;
    std::unique_ptr<FltkDocumentHost> host_;
    std::unique_ptr<THTMLViewer> viewer_;
    std::vector<std::function<void()>> posted_;  // the viewer's tasks for the next turn
};

}  // namespace quillery
