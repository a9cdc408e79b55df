#!/usr/bin/python3
"""The default surface saved as a PNG by matplotlib, a whole process, as the
peer of `veltrane-render --size SIDE -o FILE.png`.

The mesh, view and colour of peer_matplotlib.py, drawn with the Agg canvas at
SIDE x SIDE pixels (a 6-inch figure at SIDE / 6 dots per inch) and written by
savefig. Measured from outside (hyperfine), start-up and import included, as
veltrane-render is.
Usage: peer_matplotlib_savefig.py SIDE FILE.png
Runs with Debian's python3-matplotlib (a benchmark-only dependency).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import matplotlib  # noqa: E402

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from peer_matplotlib import default_mesh  # noqa: E402


def main():
    side, path = int(sys.argv[1]), sys.argv[2]
    fig = plt.figure(figsize=(6, 6), dpi=side / 6)
    ax = fig.add_subplot(projection="3d")
    X, Y, Z = default_mesh()
    ax.plot_surface(X, Y, Z, rstride=1, cstride=1, color=(143 / 255, 235 / 255, 1.0),
                    linewidth=0, antialiased=False, shade=True)
    ax.view_init(elev=25, azim=30)
    ax.set_axis_off()
    fig.savefig(path, dpi=side / 6)
    assert fig.canvas.get_width_height() == (side, side), fig.canvas.get_width_height()


if __name__ == "__main__":
    main()
