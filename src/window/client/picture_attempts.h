#ifndef TREVANTO_WINDOW_CLIENT_PICTURE_ATTEMPTS_H_
#define TREVANTO_WINDOW_CLIENT_PICTURE_ATTEMPTS_H_

#include <stdint.h>

#include <vector>

#include <wx/clntdata.h>

// Which items of a picture icon view have had their thumbnail attempt, kept
// so that the hand-off's questions ("the first pending item from here on",
// "is every item done") cost next to nothing: each item links to the first
// pending item at or after it, and following a link shortens the links on
// the way. So a whole hand-off of n pictures takes about n steps, however
// the user scrolls, where a scan per question takes about n x n. An item is
// only ever marked once (pending to attempted).
//
// The navigation pane attaches one to each icon view as its client object
// (the view deletes it). No window code. GUI thread only.
class PictureAttempts : public wxClientData {
 public:
  // `count` items, all pending.
  explicit PictureAttempts(long count);

  long count() const { return static_cast<long>(next_.size()) - 1; }
  // Adds pending items up to `count` in all, after those there are: a view
  // filled in batches grows by the items of each. A smaller count changes
  // nothing.
  void Extend(long count);
  // Marks `item` attempted; false when it is out of range or already was.
  bool Mark(long item);
  // The first pending item at or after `start`; -1 when there is none or
  // `start` is negative.
  long FirstPendingFrom(long start);
  // Links followed so far: the work all answers together have cost.
  uint64_t steps() const { return steps_; }

 private:
  // next_[i] == i: item i is pending; else a link towards the first pending
  // item after it. next_[count] is the end and links to itself.
  std::vector<long> next_;
  uint64_t steps_ = 0;
};

#endif  // TREVANTO_WINDOW_CLIENT_PICTURE_ATTEMPTS_H_
