#!/usr/bin/python3
"""The default surface drawn by matplotlib, as a peer for the renderings.

The same mesh as the whole-surface rendering of the panel's defaults: 81 rows
of 21 cells (1,701 flat quadrilaterals, 82 x 22 grid points) of
x = 2 sin r (4 + 2 cos s), y = r/2 cos r (4 + 2 cos s), z = 2 sin s for r from
-3.14 and s from 3.14 in steps of an eightieth and a twentieth of the ranges,
seen from azimuth 30 and elevation 25, drawn with the Agg canvas at 600 x 600
pixels. Each canvas draw projects and depth-sorts the polygons and rasterises
them, which is the work of one rendering. The axes are switched off, so that
the figure is the surface alone.

Prints, in milliseconds of wall-clock time, with the process's CPU time
beside them (cpu=..), which a busy machine disturbs less:
  matplotlib_draw_median_ms=..   the median of single draws, and their spread
  matplotlib_161_draws_ms=..     161 draws in a row in one process (the
                                 progressive rendering's 161 sorted redraws),
                                 left out with --single-only
Usage: peer_matplotlib.py [SINGLE_DRAWS] [--single-only]
Runs with Debian's python3-matplotlib (a benchmark-only dependency).
"""
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)
import numpy as np  # noqa: E402


def default_mesh():
    r_step = (3.14 - -3.14) / 80
    s_step = (6.28 - 3.14) / 20
    r = -3.14 + np.arange(82) * r_step
    s = 3.14 + np.arange(22) * s_step
    R, S = np.meshgrid(r, s, indexing="ij")
    X = 2 * np.sin(R) * (4 + 2 * np.cos(S))
    Y = R / 2 * np.cos(R) * (4 + 2 * np.cos(S))
    Z = 2 * np.sin(S)
    return X, Y, Z


def make_figure():
    fig = plt.figure(figsize=(6, 6), dpi=100)
    ax = fig.add_subplot(projection="3d")
    X, Y, Z = default_mesh()
    surface = ax.plot_surface(X, Y, Z, rstride=1, cstride=1, color=(143 / 255, 235 / 255, 1.0),
                              linewidth=0, antialiased=False, shade=True)
    ax.view_init(elev=25, azim=30)
    ax.set_axis_off()
    fig.canvas.draw()
    assert len(surface.get_paths()) == 81 * 21, len(surface.get_paths())
    return fig


def draw_ms(fig):
    """One canvas draw: (wall-clock ms, CPU ms)."""
    wall, cpu = time.perf_counter(), time.process_time()
    fig.canvas.draw()
    return (time.perf_counter() - wall) * 1e3, (time.process_time() - cpu) * 1e3


def main():
    args = [a for a in sys.argv[1:] if a != "--single-only"]
    series = "--single-only" not in sys.argv[1:]
    single_draws = int(args[0]) if args else 40
    fig = make_figure()
    width, height = fig.canvas.get_width_height()
    assert (width, height) == (600, 600), (width, height)
    for _ in range(3):  # warm-up: fonts, caches
        draw_ms(fig)
    draws = [draw_ms(fig) for _ in range(single_draws)]
    walls = [w for w, _ in draws]
    cpus = [c for _, c in draws]
    q = statistics.quantiles(walls, n=4)
    print(f"matplotlib_draw_median_ms={statistics.median(walls):.3f} "
          f"q1={q[0]:.3f} q3={q[2]:.3f} min={min(walls):.3f} max={max(walls):.3f} "
          f"n={len(walls)} cpu={statistics.median(cpus):.3f}")
    if not series:
        return
    wall, cpu = time.perf_counter(), time.process_time()
    for _ in range(161):
        fig.canvas.draw()
    total_wall = (time.perf_counter() - wall) * 1e3
    total_cpu = (time.process_time() - cpu) * 1e3
    print(f"matplotlib_161_draws_ms={total_wall:.1f} cpu={total_cpu:.1f}")


if __name__ == "__main__":
    main()
