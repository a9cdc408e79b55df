#!/usr/bin/env python3
"""Runs the real desktop program on an X server and checks what reaches the screen.

Run it under xvfb-run. It finds both windows by caption at their places, types a
view angle into the panel and compares the view window's visible pixels with the
picture veltrane-render draws for the same panel, clicks Start and checks that
the first strip is on the screen during the pause and the finished picture
after it. Then it turns and zooms the view on the picture itself (a drag, a
wheel notch, a fast burst of moves) and checks each picture against
veltrane-render's, and the panel's texts by stepping a spin box up and down,
which renders what the panel holds. It turns "Picture follows window" on,
resizes the view window and checks the picture at the new size, then presses
F and checks the fitted picture. Last it clicks Exit, discards the
changes when asked, and checks the exit status.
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


def find_window_besides(caption, other, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"],
                               capture_output=True, text=True).stdout.split()
        found = [window for window in found if window != other]
        if found:
            return found[0]
        time.sleep(0.1)
    raise Failure(f'no second visible window captioned "{caption}"')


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


# The client area's top in the view window, under its menu bar: found where
# the first picture expected shows, then kept.
client_top = None


def mismatches_at(shot, picture, top, inset=1):
    """Pixels of the picture's visible part (all but its last inset rows and
    columns) that differ on the screen, where picture pixel (x, y) is window
    pixel (x + inset, top + y + inset)."""
    shot_width, shot_height, shot_pixels = shot
    width, height, pixels = picture
    visible_width, visible_height = width - inset, height - inset
    if top + inset + visible_height > shot_height or inset + visible_width > shot_width:
        return visible_width * visible_height
    count = 0
    for y in range(visible_height):
        start = 3 * ((top + y + inset) * shot_width + inset)
        screen = shot_pixels[start:start + 3 * visible_width]
        wanted = pixels[3 * y * width:3 * (y * width + visible_width)]
        if screen != wanted:
            count += sum(screen[i:i + 3] != wanted[i:i + 3] for i in range(0, len(wanted), 3))
    return count


def find_client_top(shot, picture, image=IMAGE, inset=1):
    """The top at which the window shows the picture whole, or None: each
    place is tried on the picture's middle row first."""
    shot_width, shot_height, shot_pixels = shot
    width, _, pixels = picture
    visible = image - inset
    middle = visible // 2
    wanted = pixels[3 * middle * width:3 * (middle * width + visible)]
    for top in range(0, shot_height - image + 1):
        start = 3 * ((top + middle + inset) * shot_width + inset)
        if shot_pixels[start:start + 3 * visible] == wanted and \
                mismatches_at(shot, picture, top, inset) == 0:
            return top
    return None


def mismatches(shot, picture):
    """Pixels that differ from the picture in the client area, found first."""
    global client_top
    if client_top is None:
        client_top = find_client_top(shot, picture)
        if client_top is None:
            return (IMAGE - 1) * (IMAGE - 1)
    return mismatches_at(shot, picture, client_top)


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


def centre():
    """The picture's centre on the screen: the view window is at (400, 40),
    its client area under the menu bar, and the image one pixel in."""
    return 400 + 1 + IMAGE // 2, 40 + client_top + 1 + IMAGE // 2


def drag(moves):
    """Holds the left button at the picture's centre and moves by each (dx, dy)
    in turn, as fast as xdotool sends them, then lets go."""
    x, y = centre()
    steps = ["mousemove", str(x), str(y), "mousedown", "1"]
    for dx, dy in moves:
        x, y = x + dx, y + dy
        steps += ["mousemove", str(x), str(y)]
    xdotool(*steps, "mouseup", "1")


def check_picture_controls(view, panel, render_tool, workdir):
    """Starts from the view at 45 and 25 degrees and the default window."""
    def expect(what, timeout=30, **options):
        arguments = [item for name, value in options.items()
                     for item in (f"--{name.replace('_', '-')}", str(value))]
        name = "view" + "".join(f"_{key}{value}" for key, value in options.items()) + ".ppm"
        picture = load(render(render_tool, workdir, name, *arguments))
        wait_for_picture(view, picture, timeout, what)

    def spin_alpha_up_and_down(what, alpha, **options):
        """Up then Down in SpinEditAlfa renders the panel's own texts: the
        pictures for alpha + 5 and alpha show that it holds those texts."""
        click(panel, 124 + 12, 33 + 13)
        xdotool("windowfocus", "--sync", panel)
        xdotool("key", "Up")
        expect(f"{what}, then Up in the panel", alpha=alpha + 5, **options)
        xdotool("key", "Down")
        expect(f"{what}, then Down in the panel", alpha=alpha, **options)

    # 0.3 degree a pixel: right lowers the horizontal angle, down raises the
    # vertical one.
    drag([(10, 10)] * 5)
    expect("after a drag by (50, 50)", alpha=30, beta=40)
    spin_alpha_up_and_down("after the drag", 30, beta=40)
    print("a drag turned the view; the panel holds its angles", flush=True)

    xdotool("mousemove", *map(str, centre()), "click", "4")  # one notch away from the user
    window = {"x1": -8, "x2": 8, "y1": -8}
    expect("after a wheel notch", alpha=30, beta=40, **window)
    spin_alpha_up_and_down("after the wheel notch", 30, beta=40, **window)
    print("a wheel notch zoomed in; the panel holds its window", flush=True)

    drag([(6, 2), (-3, -1)] * 50)  # 100 moves, (150, 50) in all
    expect("after a burst of 100 moves", alpha=345, beta=55, **window)
    print("after a burst of moves the picture is the one for where it stopped", flush=True)


def check_following_window(view, render_tool, workdir, view_options):
    """With "Picture follows window" on (View menu, W), the picture is the
    resized window's client area; F then fits the surface in it."""
    _, _, width, height = geometry(view)
    furniture = height - IMAGE  # the menu bar and the status bar
    xdotool("windowfocus", "--sync", view)
    xdotool("key", "alt+v")
    time.sleep(0.5)
    xdotool("key", "w")
    client = (760, 520)
    xdotool("windowsize", "--sync", view, str(client[0]), str(client[1] + furniture))
    size = f"{client[0]}x{client[1]}"

    def expect(what, *options):
        arguments = [item for name, value in view_options.items()
                     for item in (f"--{name}", str(value))]
        picture = load(render(render_tool, workdir, f"follow{len(options)}.ppm", "--size", size,
                              *arguments, *options))
        wait_for_picture(view, picture, 30, what)

    expect(f"after the window was resized to a client area of {size}")
    print(f"the picture follows the window to {size}", flush=True)
    xdotool("windowfocus", "--sync", view)
    xdotool("key", "f")
    expect("after F", "--fit")
    print("F fitted the surface to the resized picture", flush=True)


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
        # 600 wide, and taller by its menu bar and status bar.
        if geometry(view)[:3] != (400, 40, 600) or geometry(view)[3] <= 600:
            raise Failure(f"view window at {geometry(view)}, not (400, 40, 600, more than 600)")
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

        check_picture_controls(view, panel, render_tool, workdir)
        check_following_window(view, render_tool, workdir,
                               {"alpha": 345, "beta": 55, "x1": -8, "x2": 8, "y1": -8})

        click(panel, 135 + 20, 222 + 9)  # Exit
        # The panel has changed since start: Exit asks first, its buttons
        # Save, Discard and Cancel, Save focused; Discard ends the program.
        box = find_window_besides("Veltrane", view, 30)
        xdotool("windowfocus", "--sync", box)
        xdotool("key", "Tab", "space")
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
        # The program's settings (window places, dialog choices) in a folder
        # of the run's own: each run starts as a first one, and the user's
        # settings stay untouched.
        os.environ["XDG_CONFIG_HOME"] = os.path.join(workdir, "config")
        try:
            check_program(arguments.veltrane, arguments.render, workdir)
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
