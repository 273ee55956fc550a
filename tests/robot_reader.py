#!/usr/bin/env python3
"""A robot reader: walks an e-book in the real Leafview window as a reader would.

It starts the book under an X server of its own, with a private TMPDIR and
runtime folder, and reads where the window shows each link, form control and
tool bar button from the window's own probe file (QUILLERY_READER_PROBE).
For every page it can reach from the start page it fills in and submits the
forms, follows every link and image-map area in turn (checking that the page
changed and the viewer lives), and comes back, taking turns between the tool
bar's Back, Alt+Left, Ctrl+B and the pop-up menu, with Alt+Right and the
Forward button now and then.  It resizes the window, hands pages over from a
second start while a form page shows, and ends the viewer three ways (Exit,
SIGTERM, the display closing), checking each time that nothing of the book is
left behind.

  robot_reader.py BOOK [--max-pages N] [--max-links N] [--allow-dialogs] [--shots DIR]

Exit status 0 when every check held; the last line says how many failed.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

STEP = 0.05


class Failure(Exception):
    pass


def wait_until(what, seconds, test):
    """Polls `test` until it gives something true; fails saying `what` after `seconds`."""
    end = time.monotonic() + seconds
    while True:
        got = test()
        if got:
            return got
        if time.monotonic() > end:
            raise Failure(f"gave up after {seconds} s waiting for {what}")
        time.sleep(STEP)


class XServer:
    """An Xvfb of our own, on the first free display number."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.display = ":" + number
        self.root_windows = None

    def root(self, environment):
        """The root window's id, which a search of every window also finds."""
        if self.root_windows is None:
            self.root_windows = subprocess.run(["xdotool", "search", "--maxdepth", "0", "--name", ""],
                                               env=environment, capture_output=True, text=True,
                                               timeout=20).stdout.split()
        return self.root_windows

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Picture:
    """One picture of the probe file: frames, links, controls, tool buttons."""

    def __init__(self, text):
        self.seq = -1
        self.window = None
        self.size = (0, 0)
        self.frames = []
        self.links = []
        self.blanks = {}
        self.controls = []
        self.tools = {}
        for line in text.splitlines():
            part = line.split("\t")
            kind = part[0]
            if kind == "seq":
                self.seq = int(part[1])
            elif kind == "window":
                self.window = part[1]
                self.size = (int(part[2]), int(part[3]))
            elif kind == "frame":
                self.frames.append({"file": part[2], "scroll": int(part[3]),
                                    "rect": tuple(int(v) for v in part[4:8])})
            elif kind == "link":
                self.links.append({"frame": int(part[1]), "x": int(part[2]), "y": int(part[3]),
                                   "url": part[4], "target": part[5]})
            elif kind == "blank":
                self.blanks[int(part[1])] = (int(part[2]), int(part[3]))
            elif kind == "control":
                self.controls.append({"frame": int(part[1]), "kind": part[2], "x": int(part[3]),
                                      "y": int(part[4]), "w": int(part[5]), "h": int(part[6]),
                                      "label": part[7] if len(part) > 7 else ""})
            elif kind == "tool":
                self.tools[part[1]] = tuple(int(v) for v in part[2:6])

    def page(self):
        """What identifies the page shown: the file of every frame."""
        return tuple(frame["file"] for frame in self.frames)

    def place(self):
        return self.page() + tuple(frame["scroll"] for frame in self.frames)


class Viewer:
    """One Leafview run of the book, with the environment the robot gives it."""

    def __init__(self, robot, arguments=()):
        self.robot = robot
        robot.viewers.append(self)
        self.stderr = open(os.path.join(robot.scratch, "viewer-stderr.txt"), "ab")
        if os.path.exists(robot.probe):
            os.remove(robot.probe)  # the last run's pictures
        self.process = subprocess.Popen([*robot.command, *arguments], env=robot.environment,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.picture = wait_until("the window's first picture of its page", 60, self.read_picture)

    def read_picture(self):
        self.check_alive("while starting")
        try:
            with open(self.robot.probe) as probe:
                picture = Picture(probe.read())
        except FileNotFoundError:
            return None
        return picture if picture.seq >= 0 and picture.window else None

    def check_alive(self, doing):
        status = self.process.poll()
        if status is not None:
            raise Failure(f"the viewer ended {describe_status(status)} {doing}{self.robot.stderr_tail()}")

    # ---- Waiting for what the window shows.

    def settle(self, seconds=0.4):
        """The newest picture once no new one came for `seconds`."""
        last = self.read_picture() or self.picture
        quiet_since = time.monotonic()
        end = quiet_since + 20
        while time.monotonic() - quiet_since < seconds and time.monotonic() < end:
            time.sleep(STEP)
            self.check_alive("while the page settled")
            now = self.read_picture()
            if now and now.seq != last.seq:
                last = now
                quiet_since = time.monotonic()
        self.picture = last
        return last

    def wait_change(self, before, seconds, what, test=None, given_up=None):
        """Waits for a picture newer than `before` that passes `test`; None when none came
        (or `given_up` says nothing will)."""
        test = test or (lambda picture: True)
        end = time.monotonic() + seconds
        boxes_looked_for = 0.0
        while time.monotonic() < end and not (given_up and given_up()):
            self.check_alive(what)
            now = self.read_picture()
            if now and now.seq != before.seq and test(now):
                self.picture = now
                return self.settle()
            # A box is looked for twice a second: each look starts xdotool.
            if time.monotonic() - boxes_looked_for > 0.5:
                boxes_looked_for = time.monotonic()
                if self.robot.dialogs(self):
                    return None
            time.sleep(STEP)
        return None

    # ---- The reader's hands.

    def xdo(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.robot.environment, check=False, timeout=20,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def click(self, x, y, button=1):
        self.xdo("mousemove", "--window", self.picture.window, str(x), str(y))
        time.sleep(0.05)
        self.xdo("click", str(button))

    def keys(self, *names):
        self.xdo("windowfocus", self.picture.window)
        time.sleep(0.05)
        self.xdo("key", "--delay", "40", *names)

    def type(self, text):
        self.xdo("type", "--delay", "20", text)

    def end(self, seconds=20):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure(f"the viewer did not end within {seconds} s")
        finally:
            self.stderr.close()


def describe_status(status):
    if status < 0:
        return f"by signal {signal.Signals(-status).name}"
    return f"with status {status}"


class Robot:
    BACK_WAYS = ["toolbar", "alt+Left", "menu", "ctrl+b"]

    def __init__(self, options):
        self.options = options
        self.book = os.path.abspath(options.book)
        # The viewer as it is started: the book, or a viewer and its page.
        self.command = [self.book]
        self.scratch = tempfile.mkdtemp(prefix="robot-reader-")
        self.temp = os.path.join(self.scratch, "tmp")
        self.runtime = os.path.join(self.scratch, "runtime")
        self.shell_log = os.path.join(self.scratch, "shell-open.txt")
        self.probe = os.path.join(self.scratch, "probe.txt")
        os.mkdir(self.temp)
        os.mkdir(self.runtime, 0o700)
        self.write_shell_opener()
        self.server = XServer()
        self.environment = dict(os.environ, DISPLAY=self.server.display, TMPDIR=self.temp,
                                XDG_RUNTIME_DIR=self.runtime, QUILLERY_READER_PROBE=self.probe,
                                PATH=os.path.join(self.scratch, "bin") + os.pathsep + os.environ["PATH"])
        self.environment.pop("XAUTHORITY", None)
        self.failures = []
        self.viewers = []
        self.notes = []
        self.visited = set()
        self.followed = set()
        self.form_pages = []
        self.back_turn = 0
        self.links_followed = 0
        self.controls_used = 0

    def write_shell_opener(self):
        """Links the desktop would open go to a log, not to a browser."""
        folder = os.path.join(self.scratch, "bin")
        os.mkdir(folder)
        opener = os.path.join(folder, "xdg-open")
        with open(opener, "w") as script:
            script.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{self.shell_log}"\n')
        os.chmod(opener, 0o755)

    def shell_opens(self):
        try:
            with open(self.shell_log) as log:
                return len(log.readlines())
        except FileNotFoundError:
            return 0

    def stderr_tail(self):
        try:
            with open(os.path.join(self.scratch, "viewer-stderr.txt"), errors="replace") as err:
                tail = err.read()[-3000:]
        except FileNotFoundError:
            return ""
        return f"\n--- the viewer's standard error ends:\n{tail}" if tail.strip() else ""

    def fail(self, text):
        print(f"FAIL: {text}", file=sys.stderr, flush=True)
        self.failures.append(text)

    def shot(self, viewer, name):
        if not self.options.shots:
            return
        os.makedirs(self.options.shots, exist_ok=True)
        subprocess.run(["import", "-window", viewer.picture.window, os.path.join(self.options.shots, name + ".png")],
                       env=self.environment, check=False, timeout=30)

    # ---- Boxes the viewer opens.

    def other_windows(self, viewer):
        """The windows shown beside the main one: boxes, and menus (which have no name)."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""],
                               env=self.environment, capture_output=True, text=True, timeout=20).stdout.split()
        root = self.server.root(self.environment)
        return [w for w in found if int(w) != int(viewer.picture.window) and w not in root]

    def window_name(self, window):
        return subprocess.run(["xdotool", "getwindowname", window], env=self.environment,
                              capture_output=True, text=True, timeout=20).stdout.strip()

    def dialogs(self, viewer):
        """Closes each box the viewer opened, pressing its default button; true when there was one."""
        windows = [w for w in self.other_windows(viewer) if self.window_name(w)]
        for window in windows:
            name = self.window_name(window)
            page = viewer.picture.page()
            text = f"a box \"{name}\" opened on {page}"
            if self.options.allow_dialogs:
                self.notes.append(text)
            else:
                self.fail(text)
            viewer.xdo("windowfocus", window)
            time.sleep(0.1)
            viewer.xdo("key", "Return")
            wait_until(f"the box \"{name}\" to close", 10, lambda: window not in self.other_windows(viewer))
        return bool(windows)

    # ---- Pages.

    def relative(self, file):
        parts = file.split(os.sep)
        for i, part in enumerate(parts):
            if part.startswith("leafview-"):
                return os.sep.join(parts[i + 1:])
        return file

    def explore(self, viewer):
        page = viewer.picture.page()
        self.visited.add(page)
        print(f"page {' | '.join(self.relative(f) for f in page)}", flush=True)
        self.shot(viewer, f"page-{len(self.visited):03d}")
        if any(c["kind"] in ("text", "password", "memo") for c in viewer.picture.controls):
            self.form_pages.append(viewer.picture.frames[0]["file"])
            self.fill_in_forms(viewer)
        scrolled = set()
        while self.links_followed < self.options.max_links:
            link = next((l for l in viewer.picture.links if (page, l["url"], l["target"]) not in self.followed), None)
            if link is not None:
                self.follow(viewer, page, link)
                continue
            if not self.scroll_on(viewer, scrolled):
                return

    def scroll_on(self, viewer, scrolled):
        """Pages down the first frame that still can; false when none can."""
        for index, frame in enumerate(viewer.picture.frames):
            key = (index, frame["scroll"])
            if key in scrolled or index not in viewer.picture.blanks:
                continue
            scrolled.add(key)
            before = viewer.picture
            viewer.click(*viewer.picture.blanks[index])
            viewer.keys("Next")
            after = viewer.wait_change(before, 8, "paging down",
                                       lambda p, i=index: len(p.frames) > i and p.frames[i]["scroll"] != frame["scroll"])
            if after is not None:
                return True
        return False

    def focus_first_field(self, viewer):
        field = next((c for c in viewer.picture.controls if c["kind"] in ("text", "password", "memo")), None)
        if field:
            viewer.click(field["x"] + 4, field["y"] + field["h"] // 2)
            time.sleep(0.1)
        return field

    def follow(self, viewer, page, link):
        self.followed.add((page, link["url"], link["target"]))
        before = viewer.picture
        place = before.place()
        opens = self.shell_opens()
        # With the keyboard in a form's field, leaving the page frees the
        # field that has the focus.
        self.focus_first_field(viewer)
        viewer.click(link["x"], link["y"])
        self.links_followed += 1
        after = viewer.wait_change(before, 6, f"following {link['url']}",
                                   lambda p: p.place() != place, lambda: self.shell_opens() > opens)
        viewer.check_alive(f"after following {link['url']} on {self.relative(page[0])}")
        if after is None:
            if self.shell_opens() > opens:
                return
            if not link["url"].startswith("#"):
                self.notes.append(f"{link['url']} on {self.relative(page[0])} changed nothing")
            return
        if after.page() not in self.visited and len(self.visited) < self.options.max_pages:
            self.explore(viewer)
        self.go_back(viewer, page)

    def go_back(self, viewer, page):
        way = self.BACK_WAYS[self.back_turn % len(self.BACK_WAYS)]
        self.back_turn += 1
        before = viewer.picture
        self.back_by(viewer, way)
        after = viewer.wait_change(before, 8, f"going back by {way}", lambda p: p.page() == page)
        if after is None:
            self.fail(f"going back by {way} from {before.page()} did not show {page}")
            self.restore(viewer, page)
            return
        if self.back_turn % 5 == 0:
            self.forward_and_back(viewer, before.page(), page)

    def back_by(self, viewer, way):
        if way == "toolbar" and "Back" in viewer.picture.tools:
            x, y, w, h = viewer.picture.tools["Back"]
            viewer.click(x + w // 2, y + h // 2)
        elif way == "menu" and 0 in viewer.picture.blanks:
            viewer.click(*viewer.picture.blanks[0], button=3)
            wait_until("the pop-up menu", 10, lambda: self.other_windows(viewer))
            viewer.xdo("key", "Down", "Return")
        elif way == "ctrl+b":
            viewer.keys("ctrl+b")
        else:
            viewer.keys("alt+Left")

    def forward_and_back(self, viewer, ahead, page):
        """Alt+Right (or the Forward button) goes to the page left, Back returns."""
        before = viewer.picture
        if "Forward" in before.tools and self.back_turn % 2 == 0:
            x, y, w, h = before.tools["Forward"]
            viewer.click(x + w // 2, y + h // 2)
            way = "the Forward button"
        else:
            viewer.keys("alt+Right")
            way = "Alt+Right"
        if viewer.wait_change(before, 8, f"going forward by {way}", lambda p: p.page() == ahead) is None:
            self.fail(f"{way} on {page} did not show {ahead} again")
            self.restore(viewer, page)
            return
        before = viewer.picture
        viewer.keys("alt+Left")
        if viewer.wait_change(before, 8, "going back by Alt+Left", lambda p: p.page() == page) is None:
            self.fail(f"Alt+Left after {way} did not show {page}")
            self.restore(viewer, page)

    def restore(self, viewer, page):
        """After a failed step, the page to carry on from, handed over as a second start would."""
        self.hand_over(viewer, page[0])

    def hand_over(self, viewer, file, shown=None):
        """A second start hands `file` over; `shown` tells the picture that shows it."""
        shown = shown or (lambda p: p.frames and p.frames[0]["file"] == file)
        before = viewer.picture
        second = subprocess.run([*self.command, file], env=self.environment, capture_output=True, timeout=30)
        if second.returncode != 0:
            self.fail(f"the second start handing over {file} ended with status {second.returncode}")
        got = viewer.wait_change(before, 10, f"the hand-over of {file}", shown)
        if got is None and not shown(before):
            self.fail(f"the hand-over of {file} did not show it")

    # ---- Forms.

    def fill_in_forms(self, viewer):
        page = viewer.picture.page()
        for control in list(viewer.picture.controls):
            if viewer.picture.page() != page:
                break
            x = control["x"] + min(6, control["w"] // 2)
            y = control["y"] + control["h"] // 2
            kind = control["kind"]
            if kind in ("text", "password", "memo"):
                viewer.click(x, y)
                viewer.keys("ctrl+a")
                viewer.type("robot reader")
            elif kind in ("check", "radio", "list"):
                viewer.click(x, y)
            elif kind == "choice":
                viewer.click(x, y)
                time.sleep(0.3)
                viewer.xdo("key", "Down", "Return")
            else:
                continue
            self.controls_used += 1
            viewer.check_alive(f"using a {kind} control on {self.relative(page[0])}")
        self.press_buttons(viewer, page)

    def press_buttons(self, viewer, page):
        """Each button of the page's forms (reset, submit, plain), coming back after a submission."""
        pressed = 0
        while True:
            buttons = [c for c in viewer.picture.controls if c["kind"] == "button"]
            if pressed >= len(buttons):
                return
            button = buttons[pressed]
            pressed += 1
            before = viewer.picture
            viewer.click(button["x"] + button["w"] // 2, button["y"] + button["h"] // 2)
            self.controls_used += 1
            after = viewer.wait_change(before, 2, f"pressing \"{button['label']}\"")
            viewer.check_alive(f"after pressing \"{button['label']}\" on {self.relative(page[0])}")
            if after is not None and after.page() != page:
                self.go_back(viewer, page)

    # ---- The window.

    def resize(self, viewer):
        before = viewer.picture
        width, height = before.size
        for size in ((width - 180, height - 120), (width, height)):
            viewer.xdo("windowsize", before.window, str(size[0]), str(size[1]))
            if viewer.wait_change(viewer.picture, 8, f"resizing to {size}", lambda p, s=size: p.size == s) is None:
                self.fail(f"resizing the window to {size} changed nothing")

    def nothing_left(self, how):
        # "pulse" is the sound service's own folder, made by the player a
        # page's sound starts, not part of the book.
        left = os.listdir(self.temp) + [name for name in os.listdir(self.runtime) if name != "pulse"]
        if left:
            self.fail(f"after {how}, left behind: {left}")
            for name in os.listdir(self.temp):
                shutil.rmtree(os.path.join(self.temp, name), ignore_errors=True)

    def form_page_shown(self, viewer):
        """Shows a form page with the keyboard in its first field (when the book has one)."""
        if not self.form_pages:
            return False
        root = self.extraction_root(viewer)
        self.hand_over(viewer, os.path.join(root, self.relative(self.form_pages[0])))
        viewer.settle()
        self.focus_first_field(viewer)
        viewer.type("typed")
        return True

    def extraction_root(self, viewer):
        file = viewer.picture.frames[0]["file"]
        return file[:len(file) - len(self.relative(file))]

    # ---- The runs.

    def walk(self):
        viewer = Viewer(self)
        viewer.settle(1.0)
        start = viewer.picture.page()
        self.explore(viewer)
        self.resize(viewer)
        if self.form_page_shown(viewer):
            self.resize(viewer)
            # Leaving a form page by a hand-over, with the keyboard in its field.
            self.hand_over(viewer, os.path.join(self.extraction_root(viewer), self.relative(start[0])))
        before = viewer.picture
        if "Home" in before.tools:
            x, y, w, h = before.tools["Home"]
            viewer.click(x + w // 2, y + h // 2)
            viewer.wait_change(before, 5, "Home")
        self.exit_by_button(viewer)
        self.nothing_left("Exit")

    def exit_by_button(self, viewer):
        tools = viewer.picture.tools
        if "Exit" in tools:
            x, y, w, h = tools["Exit"]
            viewer.click(x + w // 2, y + h // 2)
        else:
            viewer.click(*viewer.picture.blanks[0], button=3)
            wait_until("the pop-up menu", 10, lambda: self.other_windows(viewer))
            viewer.xdo("key", "Up", "Return")
        status = viewer.end()
        if status != 0:
            self.fail(f"Exit ended the viewer {describe_status(status)}{self.stderr_tail()}")

    def end_by_signal(self):
        viewer = Viewer(self)
        viewer.settle()
        self.form_page_shown(viewer)
        viewer.process.send_signal(signal.SIGTERM)
        status = viewer.end()
        if status not in (0, -signal.SIGTERM, 128 + signal.SIGTERM):
            self.fail(f"SIGTERM ended the viewer {describe_status(status)}{self.stderr_tail()}")
        self.nothing_left("SIGTERM")

    def end_by_display(self):
        viewer = Viewer(self)
        viewer.settle()
        self.form_page_shown(viewer)
        self.server.stop()
        status = viewer.end(30)
        if status < 0:
            self.fail(f"closing the display ended the viewer {describe_status(status)}{self.stderr_tail()}")
        self.nothing_left("the display closing")

    def run(self):
        try:
            for step in (self.walk, self.end_by_signal, self.end_by_display):
                try:
                    step()
                except Failure as failure:
                    self.fail(f"{step.__name__}: {failure}")
                    self.kill_viewers()
        finally:
            self.server.stop()
        print(f"robot reader: {len(self.visited)} pages, {self.links_followed} links followed "
              f"({self.shell_opens()} handed to the desktop), {self.controls_used} form controls used")
        for note in self.notes:
            print(f"note: {note}")
        if not self.options.keep:
            shutil.rmtree(self.scratch, ignore_errors=True)
        print(f"{0 if self.failures else 1} passed, {len(self.failures)} failed")
        return 1 if self.failures else 0

    def kill_viewers(self):
        for viewer in self.viewers:
            if viewer.process.poll() is None:
                viewer.process.kill()
                viewer.process.wait()
        for name in os.listdir(self.temp):
            shutil.rmtree(os.path.join(self.temp, name), ignore_errors=True)
        for name in os.listdir(self.runtime):
            shutil.rmtree(os.path.join(self.runtime, name), ignore_errors=True)
        if self.server.process.poll() is not None:
            self.server = XServer()
            self.environment["DISPLAY"] = self.server.display


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("book", help="the e-book executable")
    parser.add_argument("--max-pages", type=int, default=1000, help="pages to explore at most")
    parser.add_argument("--max-links", type=int, default=100000, help="links to follow at most")
    parser.add_argument("--allow-dialogs", action="store_true",
                        help="a box the viewer opens (a missing page, say) is noted, not a failure")
    parser.add_argument("--shots", help="a folder for a screenshot of each page explored")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    return Robot(parser.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
