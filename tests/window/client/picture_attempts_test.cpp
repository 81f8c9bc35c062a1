// The record of tried thumbnails: the first pending item from any place,
// each item marked once, and the links it follows stay about one per item
// however the questions jump around.
#include <vector>

#include <gtest/gtest.h>

#include "trevanto_test.h"
#include "window/client/picture_attempts.h"

namespace {

class PictureAttemptsTest : public TrevantoTest {};

TEST_F(PictureAttemptsTest, FirstPendingFromAnyPlace) {
  struct Case {
    const char* name;
    long count;
    std::vector<long> marked;
    long start;
    long expected;
  } cases[] = {
      {"empty", 0, {}, 0, -1},
      {"none marked", 5, {}, 0, 0},
      {"from the middle", 5, {}, 3, 3},
      {"negative start", 5, {}, -1, -1},
      {"start past the end", 5, {}, 5, -1},
      {"a marked prefix", 5, {0, 1, 2}, 0, 3},
      {"a marked run after the start", 6, {2, 3, 4}, 2, 5},
      {"pending before the start only", 6, {3, 4, 5}, 3, -1},
      {"marked out of order", 6, {4, 1, 0, 2}, 0, 3},
      {"all marked", 4, {3, 2, 1, 0}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureAttempts attempts(c.count);
    EXPECT_EQ(attempts.count(), c.count);
    for (long item : c.marked) EXPECT_TRUE(attempts.Mark(item)) << item;
    EXPECT_EQ(attempts.FirstPendingFrom(c.start), c.expected);
    // Asking changes no answer.
    EXPECT_EQ(attempts.FirstPendingFrom(c.start), c.expected);
  }
}

TEST_F(PictureAttemptsTest, EachItemIsMarkedOnce) {
  PictureAttempts attempts(3);
  EXPECT_TRUE(attempts.Mark(1));
  EXPECT_FALSE(attempts.Mark(1));
  EXPECT_FALSE(attempts.Mark(-1));
  EXPECT_FALSE(attempts.Mark(3));
  EXPECT_EQ(attempts.FirstPendingFrom(1), 2);
  EXPECT_EQ(attempts.FirstPendingFrom(0), 0);
}

// Items added after some were marked are pending, also for the questions
// whose answer was the end before; the marks stay.
TEST_F(PictureAttemptsTest, ExtendAddsPendingItemsAtTheEnd) {
  PictureAttempts attempts(3);
  for (long item : {0, 1, 2}) ASSERT_TRUE(attempts.Mark(item));
  ASSERT_EQ(attempts.FirstPendingFrom(0), -1);
  attempts.Extend(5);
  EXPECT_EQ(attempts.count(), 5);
  EXPECT_EQ(attempts.FirstPendingFrom(0), 3);
  EXPECT_EQ(attempts.FirstPendingFrom(4), 4);
  EXPECT_FALSE(attempts.Mark(2));
  EXPECT_TRUE(attempts.Mark(3));
  EXPECT_EQ(attempts.FirstPendingFrom(1), 4);
  attempts.Extend(2);
  EXPECT_EQ(attempts.count(), 5);
  PictureAttempts empty(0);
  empty.Extend(2);
  EXPECT_EQ(empty.FirstPendingFrom(0), 0);
  EXPECT_TRUE(empty.Mark(1));
  EXPECT_EQ(empty.FirstPendingFrom(1), -1);
}

// Each round marks the first pending item from a place that jumps about
// (the screen, then the start), as the thumbnail hand-off does while the
// user scrolls; all rounds together follow a few links per item, where
// a scan from each place would visit about n x n / 2.
TEST_F(PictureAttemptsTest, LinksFollowedStayAboutOnePerItem) {
  const long n = 100000;
  PictureAttempts attempts(n);
  long marked = 0;
  for (long round = 0;; ++round) {
    const long screen = (round / 1000) * 7919 % n;
    long next = attempts.FirstPendingFrom(screen);
    if (next < 0) next = attempts.FirstPendingFrom(0);
    if (next < 0) break;
    ASSERT_TRUE(attempts.Mark(next));
    ++marked;
  }
  EXPECT_EQ(marked, n);
  EXPECT_LE(attempts.steps(), static_cast<uint64_t>(4 * n));
}

}  // namespace
