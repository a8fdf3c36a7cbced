/*
 * Tests that a first stop signal is only recorded, while a second, of the same kind or the other,
 * ends the process.
 */
#include "engine/platform/StopSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

TEST(StopSignals, TheFirstSignalIsARequestAndASecondEndsTheProcess) {
  const struct {
    int first, second;
  } cases[] = {{SIGINT, SIGINT}, {SIGTERM, SIGTERM}, {SIGINT, SIGTERM}, {SIGTERM, SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.first)) + ", then " + strsignal(c.second));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Runs in a child because the second signal kills it. The exit codes 1 to 3 tell which step
    // failed.
    if (child == 0) {
      StopSignals::Install();
      if (StopSignals::Received() != 0) _exit(1);
      raise(c.first);
      if (StopSignals::Received() != c.first) _exit(2);
      raise(c.second);
      _exit(3);  // not reached: the second signal ends the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    // The child must die of the second signal itself, not exit with a code.
    EXPECT_EQ(WTERMSIG(status), c.second);
  }
}

}  // namespace
}  // namespace engine
