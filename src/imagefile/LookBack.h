// Where a copy's earlier bytes are found: the rows kept behind the place
// being parsed, and the chains of earlier places whose bytes hash alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/ZeroedArray.h"
#include "imagefile/DeflateWriter.h"

namespace veltrane {

// The filtered rows kept for looking back: the rows being parsed and at
// least 32 KiB before them lie one after the other, so that a copy's source is
// plain memory behind its place. When the buffer is full, the rows still in
// reach move to its front.
class TRowWindow {
 public:
  // How far behind the last row given its reader may be, besides the
  // reach of a copy.
  static constexpr size_t kLookBehind = TDeflateWriter::kLongestCopy + 1;

  explicit TRowWindow(size_t RowLength)
      : row_length_(RowLength),
        kept_rows_((TDeflateWriter::kFarthestCopy + kLookBehind) / RowLength + 2),
        bytes_(new uint8_t[(kept_rows_ + kMoreRows) * RowLength]) {}

  // Where row Y goes; rows come in order from 0.
  uint8_t* Place(size_t Y) {
    size_t slot = Y - first_row_;
    if (slot == kept_rows_ + kMoreRows) {
      std::memmove(bytes_.get(), bytes_.get() + kMoreRows * row_length_, kept_rows_ * row_length_);
      first_row_ += kMoreRows;
      slot = kept_rows_;
    }
    return bytes_.get() + slot * row_length_;
  }

  // The byte Position bytes into the stream, in reach of the rows placed last.
  const uint8_t* At(size_t Position) const {
    return bytes_.get() + (Position - first_row_ * row_length_);
  }

 private:
  static constexpr size_t kMoreRows = 32;
  size_t row_length_;
  size_t kept_rows_;
  size_t first_row_ = 0;
  std::unique_ptr<uint8_t[]> bytes_;  // each row written before it is read
};

// Earlier places in the stream whose next four bytes hash alike, newest
// first. Only the places where a copy may start are entered, not the inside
// of a long run, so that the search costs nothing where the picture is flat.
// A place is held as its position plus one, 0 meaning none: the heads start
// as zeros that cost nothing until touched, and the links are written before
// they are read.
class TPlaceChains {
 public:
  static constexpr size_t kNone = SIZE_MAX;
  static constexpr int kTriedPlaces = 16;

  TPlaceChains() : head_(kHeads), previous_(new uint32_t[TDeflateWriter::kFarthestCopy]) {}

  static uint32_t Hash(const uint8_t* At) {
    uint32_t bytes = 0;
    std::memcpy(&bytes, At, sizeof bytes);
    return (bytes * 2654435761u) >> (32 - kHashBits);
  }

  // Enters Position, whose bytes hash to Hash, and returns the newest place
  // entered before it with that hash.
  size_t Enter(size_t Position, uint32_t Hash) {
    const size_t newest = Unheld(head_[Hash]);
    if (newest == Position) return Before(Position);
    previous_[Position % TDeflateWriter::kFarthestCopy] = head_[Hash];
    head_[Hash] = static_cast<uint32_t>(Position + 1);
    return newest;
  }
  size_t Before(size_t Position) const {
    return Unheld(previous_[Position % TDeflateWriter::kFarthestCopy]);
  }

 private:
  static constexpr int kHashBits = 15;
  static constexpr size_t kHeads = size_t{1} << kHashBits;
  static size_t Unheld(uint32_t Held) { return Held == 0 ? kNone : Held - size_t{1}; }

  TZeroedArray<uint32_t> head_;
  std::unique_ptr<uint32_t[]> previous_;
};

}  // namespace veltrane
