#!/usr/bin/env python3
"""Runs the real desktop program on a screen scaled x2 and checks that it is sharp.

Run it under xvfb-run with a screen large enough for the scaled windows. With
QT_SCALE_FACTOR=2 the windows keep their layout at twice the size in screen
pixels, the panel's controls where they were, scaled; the view shows, one
screen pixel to each of its own, the 1200 x 1200 picture that veltrane-render
draws for the same view, not the 600 x 600 picture stretched.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import end_to_end  # noqa: E402
from end_to_end import (Failure, capture, click, find_client_top, find_window, geometry,  # noqa: E402
                        load, mismatches_at, render, xdotool)

SCALE = 2
PICTURE = 600 * SCALE  # the raster, in screen pixels
INSET = 1 * SCALE      # the image control sits one layout pixel in


def mismatches(shot, picture):
    """Pixels of the picture's visible part that differ on the screen, where
    picture pixel (x, y) is client (x + INSET, y + INSET), the client area
    under the menu bar."""
    top = find_client_top(shot, picture, PICTURE, INSET)
    if top is None:
        return (PICTURE - INSET) ** 2
    return mismatches_at(shot, picture, top, INSET)


def panel_size(program, scale):
    environment = dict(os.environ, QT_SCALE_FACTOR=str(scale))
    veltrane = subprocess.Popen([program], env=environment)
    try:
        return geometry(find_window("Control Panel", 30)), geometry(find_window("Veltrane", 30))
    finally:
        veltrane.kill()
        veltrane.wait()


def check(program, render_tool, workdir):
    (panel_plain, view_plain) = panel_size(program, 1)
    angle_picture = load(render(render_tool, workdir, "alpha45.ppm", "--alpha", "45",
                                "--size", str(PICTURE)))

    environment = dict(os.environ, QT_SCALE_FACTOR=str(SCALE))
    veltrane = subprocess.Popen([program], env=environment)
    try:
        view = find_window("Veltrane", 30)
        panel = find_window("Control Panel", 30)
        wanted_view = tuple(SCALE * v for v in view_plain)
        if geometry(view) != wanted_view:
            raise Failure(f"view window at {geometry(view)}, not {wanted_view}")
        wanted_panel = tuple(SCALE * v for v in panel_plain)
        if geometry(panel) != wanted_panel:
            raise Failure(f"control panel at {geometry(panel)}, not {wanted_panel}")
        print("both windows keep their layout, twice the size on the screen", flush=True)

        # Typing 4 and 5 over the selected text of SpinEditAlfa, at its place scaled.
        click(panel, SCALE * (124 + 12), SCALE * (33 + 13))
        xdotool("windowfocus", "--sync", panel)
        xdotool("key", "--window", panel, "ctrl+a")
        xdotool("type", "--delay", "150", "45")
        deadline = time.monotonic() + 60
        while (differing := mismatches(capture(view), angle_picture)) != 0:
            if time.monotonic() > deadline:
                raise Failure(f"{differing} visible pixels differ from the {PICTURE} x {PICTURE} picture")
            time.sleep(0.2)
        print(f"the {PICTURE} x {PICTURE} picture for 45 degrees is on the screen", flush=True)
    finally:
        veltrane.kill()
        veltrane.wait()


if __name__ == "__main__":
    sys.exit(end_to_end.main(check, __doc__))
