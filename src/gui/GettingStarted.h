// The "Getting started" text of the Help menu: a first hour with the
// program in a few paragraphs.
#pragma once

namespace veltrane {

inline constexpr const char* kGettingStartedTitle = "Getting started";

// Laid out in lines, as the box shows it: no line is wrapped again.
inline constexpr const char* kGettingStarted =
    "Veltrane draws a surface from three formulas of r and s.\n\n"
    "Type the formulas into x(r,s)=, y(r,s)= and z(r,s)= on the\n"
    "Control Panel, and the ranges of r and s under \"Parameters\n"
    "Limits\". Help \u2192 Formula help lists what a formula may hold, and\n"
    "its traps: write r*s rather than s*r, and 2*r rather than 2r.\n\n"
    "Start draws the surface strip by strip, with a pause after the\n"
    "first strip; Surface \u2192 Draw whole surface (F5) draws it at once.\n"
    "The status bar under the picture says what the last drawing did,\n"
    "and which formula went wrong where.\n\n"
    "Drag the picture to turn the surface; the wheel zooms,\n"
    "Ctrl+wheel changes the perspective, F fits the surface to the\n"
    "picture, and Home brings back the first view. Edit \u2192 Undo\n"
    "(Ctrl+Z) takes back a change of the panel, a whole drag at a time.\n\n"
    "File \u2192 Examples opens classic surfaces to start from. File \u2192\n"
    "Save keeps the panel in a small text file, and File \u2192 Save\n"
    "picture writes the picture as PNG, BMP, PPM or SVG at up to four\n"
    "times its size.";

}  // namespace veltrane
