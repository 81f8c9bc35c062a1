#ifndef TREVANTO_TESTS_HARNESS_CHILD_RUN_H_
#define TREVANTO_TESTS_HARNESS_CHILD_RUN_H_

#include <stddef.h>

#include <functional>
#include <string>

// Runs `body` in a child process made by fork(), so a hostile case that
// crashes, aborts or hangs fails its own check instead of taking the whole
// test program down. Tells how the child ended: "exit N" with N what `body`
// returned, "signal N", or "timed out" once `timeout_ms` passed (the child is
// then killed). The child has only the calling thread: for code that needs
// no display, event loop or other thread.
std::string RunInChild(const std::function<int()>& body, long timeout_ms = 60000);

// A pid that no process has any more: that of a child that has exited.
long ExitedChildPid();

// RunInChild with `body` run in the child on a thread whose stack holds
// `stack_bytes`, so that a recursion a few times deeper than expected
// ends the child ("signal 11", or under AddressSanitizer "exit 1").
std::string RunInChildOnStack(const std::function<int()>& body, size_t stack_bytes,
                              long timeout_ms = 60000);

#endif  // TREVANTO_TESTS_HARNESS_CHILD_RUN_H_
