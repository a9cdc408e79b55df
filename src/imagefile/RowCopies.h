// The literals and copies of filtered rows, found as the rows come: the
// parse that decides what deflate's stream repeats.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imagefile/DeflateWriter.h"
#include "imagefile/LookBack.h"

namespace veltrane {

// Finds the literals and copies of the filtered rows as they come. A copy
// looks back one byte (a run), one pixel, to the row above straight or one
// pixel aside (an edge that slants), or to an earlier place whose bytes hash
// alike; the longest wins, the nearest among equals. A copy is taken only if
// the place after it starts no longer one; else its start is a literal
// (lazy matching). Copies run on across the ends of rows.
class TRowCopies {
 public:
  TRowCopies(size_t RowLength, TDeflateWriter& Writer)
      : row_length_(RowLength), window_(RowLength), writer_(Writer) {}

  // Where the next filtered row goes; Parse() takes it once it is there.
  uint8_t* NextRow() {
    uint8_t* row = window_.Place(filled_ / row_length_);
    filled_ += row_length_;
    return row;
  }

  // Parses the rows given so far, all of them if Last, else all but the
  // bytes a copy may still run on into.
  void Parse(bool Last);

 private:
  struct TCopy {
    size_t Length = 0;
    size_t Distance = 0;
  };

  void EnterInside(size_t Position, size_t Length);
  TCopy LongestCopy(size_t Position);

  size_t row_length_;
  TRowWindow window_;
  TPlaceChains chains_;
  TDeflateWriter& writer_;
  size_t filled_ = 0;
  size_t parsed_ = 0;
  // The copy found at parsed_ when the lazy look found it there.
  TCopy here_;
  bool found_here_ = false;
};

}  // namespace veltrane
