#include "imagefile/RowCopies.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace veltrane {

namespace {

// Copies shorter than this are left as literals.
constexpr size_t kShortestCopy = 3;
// After a copy at least this long is found, fewer places are tried.
constexpr size_t kGoodCopy = 8;
// A copy at least this long is taken without looking one place further.
constexpr size_t kLazyBelow = 32;
// The bytes beyond a place that its copy and the next place's may cover.
constexpr size_t kLookAhead = TDeflateWriter::kLongestCopy + 1;
static_assert(kLookAhead <= TRowWindow::kLookBehind);

uint64_t Word(const uint8_t* At) {
  uint64_t word = 0;
  std::memcpy(&word, At, sizeof word);
  return word;
}

// How many bytes from At equal those from Earlier, at most Most; eight at a
// time, as a picture's long runs make most matches long.
size_t MatchLength(const uint8_t* At, const uint8_t* Earlier, size_t Most) {
  size_t length = 0;
  for (; length + 8 <= Most; length += 8) {
    const uint64_t differ = Word(At + length) ^ Word(Earlier + length);
    if (differ != 0) return length + static_cast<size_t>(std::countr_zero(differ)) / 8;
  }
  while (length < Most && At[length] == Earlier[length])
    ++length;
  return length;
}

}  // namespace

void TRowCopies::Parse(bool Last) {
  const size_t until = Last ? filled_ : filled_ - std::min(filled_, kLookAhead);
  while (parsed_ < until) {
    if (!found_here_) here_ = LongestCopy(parsed_);
    found_here_ = false;
    if (here_.Length >= kShortestCopy && here_.Length < kLazyBelow && parsed_ + 1 < filled_) {
      const TCopy next = LongestCopy(parsed_ + 1);
      if (next.Length > here_.Length) {
        writer_.Literal(*window_.At(parsed_++));
        here_ = next;
        found_here_ = true;
        continue;
      }
    }
    if (here_.Length >= kShortestCopy) {
      writer_.Copy(static_cast<int>(here_.Length), static_cast<int>(here_.Distance));
      EnterInside(parsed_, here_.Length);
      parsed_ += here_.Length;
    } else {
      writer_.Literal(*window_.At(parsed_++));
    }
  }
}

// The places inside a copy where another copy may start later: all of a
// short one, and the last few of a long one that a difference ended, where a
// run meets what ends it. A copy cut at the longest length ends nothing.
void TRowCopies::EnterInside(size_t Position, size_t Length) {
  if (Length == TDeflateWriter::kLongestCopy) return;
  const size_t from = Length < kLazyBelow ? 1 : Length - 3;
  for (size_t k = from; k < Length && Position + k + 4 <= filled_; ++k)
    chains_.Enter(Position + k, TPlaceChains::Hash(window_.At(Position + k)));
}

TRowCopies::TCopy TRowCopies::LongestCopy(size_t Position) {
  const size_t left = filled_ - Position;
  const size_t most = std::min<size_t>(left, TDeflateWriter::kLongestCopy);
  const uint8_t* here = window_.At(Position);
  TCopy best;
  // A place that differs at the byte after the best copy so far cannot give
  // a longer one.
  const auto consider = [&](size_t Distance) {
    if (Distance > Position || Distance > TDeflateWriter::kFarthestCopy) return false;
    const uint8_t* earlier = here - Distance;
    if (best.Length > 0 && earlier[best.Length] != here[best.Length]) return false;
    const size_t length = MatchLength(here, earlier, most);
    if (length > best.Length) best = {length, Distance};
    return best.Length == most;
  };
  if (consider(1) || consider(3) || consider(row_length_) || consider(row_length_ - 3) ||
      consider(row_length_ + 3) || left < 4)
    return best;
  const int tries =
      best.Length >= kGoodCopy ? TPlaceChains::kTriedPlaces / 4 : TPlaceChains::kTriedPlaces;
  size_t place = chains_.Enter(Position, TPlaceChains::Hash(here));
  for (int tried = 0; tried < tries && place != TPlaceChains::kNone &&
                      Position - place <= TDeflateWriter::kFarthestCopy;
       ++tried, place = chains_.Before(place))
    if (consider(Position - place)) break;
  return best;
}

}  // namespace veltrane
