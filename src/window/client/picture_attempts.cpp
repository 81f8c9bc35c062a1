#include "window/client/picture_attempts.h"

PictureAttempts::PictureAttempts(long count) : next_(count > 0 ? count + 1 : 1) {
  for (size_t i = 0; i < next_.size(); ++i) next_[i] = static_cast<long>(i);
}

void PictureAttempts::Extend(long count) {
  const long end = this->count();
  if (count <= end) return;
  // The end links to itself, as a pending item does: it becomes the first
  // new item, and the links that led to the end lead to it.
  next_.resize(count + 1);
  for (long i = end + 1; i <= count; ++i) next_[i] = i;
}

bool PictureAttempts::Mark(long item) {
  if (item < 0 || item >= count() || next_[item] != item) return false;
  next_[item] = item + 1;
  return true;
}

long PictureAttempts::FirstPendingFrom(long start) {
  if (start < 0 || start >= count()) return -1;
  long found = start;
  while (next_[found] != found) {
    found = next_[found];
    ++steps_;
  }
  // Every item passed links straight to the answer from now on.
  for (long at = start; next_[at] != at;) {
    const long after = next_[at];
    next_[at] = found;
    at = after;
  }
  return found < count() ? found : -1;
}
