#!/usr/bin/env python3
"""Leaving a page that holds form controls, every way a reader can.

Each way starts on the form page with the keyboard in its name field (a
few letters typed), then leaves: a link, Alt+Left, the tool bar's Back and
Home, the pop-up menu's Back, a hand-over from a second start, a file
dropped on the window, and a link in another frame whose target is the
form's frame.  (The window reads no META refresh; a refresh leaving a form
page is tested on the frame viewer widget.)  After each the viewer must live and show
the page it went to; at the end Exit leaves nothing behind.

  form_page_leave_test.py LEAFVIEW DROP_SOURCE FIXTURES
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from robot_reader import Failure, Robot, Viewer, wait_until  # noqa: E402


def shows(name, frame=-1):
    return lambda picture: len(picture.frames) > 0 and picture.frames[frame]["file"].endswith("/" + name)


class LeaveTest:
    def __init__(self, leafview, drop_source, fixtures):
        options = argparse.Namespace(book=leafview, max_pages=0, max_links=0, allow_dialogs=False, shots=None, keep=False)
        self.robot = Robot(options)
        self.drop_source = os.path.abspath(drop_source)
        self.fixtures = os.path.abspath(fixtures)
        self.viewer = None

    def page(self, name):
        return os.path.join(self.fixtures, name)

    def arrive(self, way, action, name, frame=-1):
        """Does `action`, then waits (bounded) for `name` in the frame."""
        viewer = self.viewer
        before = viewer.picture
        action()
        if viewer.wait_change(before, 10, way, shows(name, frame)) is None and not shows(name, frame)(viewer.picture):
            raise Failure(f"{way}: {name} was not shown (the window shows {viewer.picture.page()})")

    def on_form(self, way):
        """The form page shown, the keyboard in its name field, a few letters typed."""
        if not shows("form.html")(self.viewer.picture):
            raise Failure(f"before {way}: the form page is not shown")
        field = self.robot.focus_first_field(self.viewer)
        if field is None:
            raise Failure(f"before {way}: the form page shows no field")
        self.viewer.type("abc")
        time.sleep(0.2)

    def leave(self, way, action, name="next.html", frame=-1):
        self.on_form(way)
        try:
            self.arrive(way, action, name, frame)
            print(f"left the form page by {way}", flush=True)
        except Failure as failure:
            self.robot.fail(str(failure))
            self.viewer.check_alive(f"after {way}")
            self.robot.hand_over(self.viewer, self.page("next.html"))

    def tool(self, name):
        x, y, w, h = self.viewer.picture.tools[name]
        return lambda: self.viewer.click(x + w // 2, y + h // 2)

    def link(self, frame=0):
        link = next(l for l in self.viewer.picture.links if l["frame"] == frame)
        return lambda: self.viewer.click(link["x"], link["y"])

    def menu_back(self):
        viewer = self.viewer
        viewer.click(*viewer.picture.blanks[0], button=3)
        wait_until("the pop-up menu", 10, lambda: self.robot.other_windows(viewer))
        viewer.xdo("key", "Down", "Return")

    def drop(self, file):
        """Drags `file` onto the page; once more when the first drag never ended in a drop.

        The drag source is the toolkit's own (tests/drop_source.cpp); now and then its first
        drag under Xvfb ends without the drop message, and the window then sees no drop at all.
        """
        before = self.viewer.picture
        self.drag(file)
        name = os.path.basename(file)
        if self.viewer.wait_change(before, 5, "the dropped file", shows(name)) is None and not shows(name)(
                self.viewer.picture):
            print("note: the first drag ended without a drop; dragging again", flush=True)
            self.drag(file)

    def drag(self, file):
        viewer = self.viewer
        source = subprocess.Popen([self.drop_source, file], env=self.robot.environment)
        try:
            wait_until("the drop source's window", 20, lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^drop source$"], env=self.robot.environment,
                capture_output=True, timeout=20).stdout.strip())
            viewer.xdo("mousemove", "--sync", "40", "30")
            viewer.xdo("mousedown", "1")
            viewer.xdo("mousemove", "--sync", "50", "35")
            wait_until("the drag to start", 20, lambda: subprocess.run(
                ["xdotool", "search", "--name", "^dragging$"], env=self.robot.environment,
                capture_output=True, timeout=20).stdout.strip())
            # Onto the page, on no control (a text box would take the drop as text).
            x, y = viewer.picture.blanks[0]
            # As a hand moves: in small steps, then held still before letting go.
            for step in range(10):
                viewer.xdo("mousemove", "--window", viewer.picture.window, str(x + 2 * step), str(y - 2 * step))
                time.sleep(0.15)
            time.sleep(1.0)
            viewer.xdo("mouseup", "1")
            source.wait(20)
        finally:
            if source.poll() is None:
                source.kill()
                source.wait()

    def hand_over(self, name, shown=None):
        self.robot.hand_over(self.viewer, self.page(name), shown)

    def run(self):
        robot = self.robot
        robot.command = [robot.book]
        try:
            self.viewer = viewer = Viewer(robot, [self.page("next.html")])
            viewer.settle(0.8)
            self.arrive("the link to the form", self.link(), "form.html")
            self.leave("a link", self.link())
            self.arrive("Alt+Left", lambda: viewer.keys("alt+Left"), "form.html")
            self.leave("Alt+Left", lambda: viewer.keys("alt+Left"))
            self.arrive("Alt+Right", lambda: viewer.keys("alt+Right"), "form.html")
            self.leave("the tool bar's Back", self.tool("Back"))
            self.arrive("the tool bar's Forward", self.tool("Forward"), "form.html")
            self.leave("the menu's Back", self.menu_back)
            self.arrive("Alt+Right", lambda: viewer.keys("alt+Right"), "form.html")
            self.leave("the tool bar's Home", self.tool("Home"))
            self.arrive("a hand-over", lambda: self.hand_over("form.html"), "form.html")
            self.leave("a hand-over", lambda: self.hand_over("next.html"))
            self.arrive("a hand-over", lambda: self.hand_over("form.html"), "form.html")
            self.leave("a dropped file", lambda: self.drop(self.page("next.html")))
            self.arrive("a hand-over", lambda: self.hand_over("frames.html", shows("form.html", 1)), "form.html", 1)
            self.leave("a link into the form's frame", self.link(0), "next.html", 1)
            robot.exit_by_button(viewer)
            robot.nothing_left("Exit")
        except Failure as failure:
            robot.fail(str(failure))
            robot.kill_viewers()
        finally:
            robot.server.stop()
        print(f"{0 if robot.failures else 1} passed, {len(robot.failures)} failed")
        return 1 if robot.failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("leafview")
    parser.add_argument("drop_source")
    parser.add_argument("fixtures")
    arguments = parser.parse_args()
    return LeaveTest(arguments.leafview, arguments.drop_source, arguments.fixtures).run()


if __name__ == "__main__":
    sys.exit(main())
