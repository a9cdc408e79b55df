#!/usr/bin/env python3
"""Runs the real desktop program on an X server and checks what reaches the screen.

Run it under xvfb-run. It finds both windows by caption at their places, types a
view angle into the panel and compares the view window's visible pixels with the
picture veltrane-render draws for the same panel, clicks Start and checks that
the first strip is on the screen during the pause and the finished picture
after it, then clicks Exit and checks the exit status.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

IMAGE = 600  # the raster is 600 x 600; the image control sits one pixel in


class Failure(Exception):
    pass


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def find_window(caption, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise Failure(f'no visible window captioned "{caption}"')


def geometry(window):
    values = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def parse_ppm(data):
    """A binary PPM (P6, 8 bits) as (width, height, RGB bytes)."""
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maxval != 255:
        raise Failure(f"unexpected picture format {magic!r} / {maxval}")
    pixels = data[position + 1:position + 1 + 3 * width * height]
    return width, height, pixels


def capture(window):
    shot = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    return parse_ppm(shot)


def load(path):
    return parse_ppm(subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                                    capture_output=True).stdout)


def mismatches(shot, picture):
    """Pixels of the picture's visible part (all but its last row and column)
    that differ on the screen, where picture pixel (x, y) is client (x+1, y+1)."""
    shot_width, _, shot_pixels = shot
    width, _, pixels = picture
    count = 0
    for y in range(IMAGE - 1):
        screen = shot_pixels[3 * ((y + 1) * shot_width + 1):3 * ((y + 1) * shot_width + IMAGE)]
        wanted = pixels[3 * y * width:3 * (y * width + IMAGE - 1)]
        if screen != wanted:
            count += sum(screen[i:i + 3] != wanted[i:i + 3] for i in range(0, len(wanted), 3))
    return count


def wait_for_picture(window, picture, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        differing = mismatches(capture(window), picture)
        if differing == 0:
            return
        if time.monotonic() > deadline:
            raise Failure(f"{what}: {differing} visible pixels differ from veltrane-render's picture")
        time.sleep(0.2)


def click(window, x, y):
    xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")


def render(render_tool, workdir, name, *options):
    path = os.path.join(workdir, name)
    subprocess.run([render_tool, *options, "-o", path], check=True)
    return path


def check(program, render_tool, workdir):
    angle_picture = load(render(render_tool, workdir, "alpha45.ppm", "--alpha", "45"))
    frames = os.path.join(workdir, "frames")
    os.mkdir(frames)
    final_picture = load(render(render_tool, workdir, "start.ppm", "--alpha", "45",
                                "--progressive", "--frames", frames))
    first_strip = load(os.path.join(frames, "frame-0001.png"))

    veltrane = subprocess.Popen([program])
    try:
        view = find_window("Veltrane", 30)
        panel = find_window("Control Panel", 30)
        if geometry(view) != (400, 40, 600, 600):
            raise Failure(f"view window at {geometry(view)}, not (400, 40, 600, 600)")
        if geometry(panel)[:2] != (1, 118):
            raise Failure(f"control panel at {geometry(panel)[:2]}, not (1, 118)")
        print("windows found in their places", flush=True)

        # Typing 4 and 5 over the selected text of SpinEditAlfa.
        click(panel, 124 + 12, 33 + 13)
        xdotool("windowfocus", "--sync", panel)
        xdotool("key", "--window", panel, "ctrl+a")
        xdotool("type", "--delay", "150", "45")
        wait_for_picture(view, angle_picture, 60, "after typing 45")
        print("the picture for 45 degrees is on the screen", flush=True)

        # The first strip alone is on the screen only during the pause: the
        # next strip's repaint replaces it.
        click(panel, 135 + 19, 196 + 9)  # Start
        clicked = time.monotonic()
        wait_for_picture(view, first_strip, 20, "first strip during the pause")
        print(f"first strip on the screen {time.monotonic() - clicked:.1f} s after Start", flush=True)
        wait_for_picture(view, final_picture, 120, "after the progressive rendering")
        print("the finished picture is on the screen", flush=True)

        click(panel, 135 + 20, 222 + 9)  # Exit
        status = veltrane.wait(timeout=30)
        if status != 0:
            raise Failure(f"exit status {status}, not 0")
        print("Exit ended the program with status 0", flush=True)
    finally:
        if veltrane.poll() is None:
            veltrane.kill()
            veltrane.wait()


def main(check_program=check, description=__doc__):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--veltrane", required=True)
    parser.add_argument("--render", required=True)
    arguments = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("no X display: run this under xvfb-run", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="veltrane-e2e.") as workdir:
        try:
            check_program(arguments.veltrane, arguments.render, workdir)
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
