/*
 * Runs a program as a child process and gathers its output, exit status and JSON report into an
 * LuRun. RunHeadless puts its fixed options before the arguments and calls RunLu, which supplies
 * the game's path to RunProgram, where the work is done. That function prepares arguments and
 * environment, forks, reads both output pipes until they close and then collects the child. The
 * watch hook is called inside the reading loop, so output waits in the pipes while it runs.
 */
#include "tests/support/LuProcess.h"

#include <cstdlib>
#include <stdexcept>

#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr uid_t kNobody = 65534;

// The test's environment with the launch's changes.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& change : changes) {
    // Without a "=" the name is the whole change, so the entry is removed and nothing added. "A="
    // is longer than its name and sets A to an empty value.
    const std::string name = change.substr(0, change.find('='));
    // Comparing with the "=" included keeps "LU" from removing "LU_TEST_BINARY_DIR=...". Removing
    // before adding leaves one entry for a name, and the last change wins.
    std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.size() > name.size()) env.push_back(change);
  }
  return env;
}

// The pointers lead into the strings' own buffers, so the strings must stay unchanged until exec.
// The closing null marks the end for execve.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string LuBinary() {
  const char* dir = std::getenv("LU_TEST_BINARY_DIR");
  if (!dir) throw std::runtime_error("LU_TEST_BINARY_DIR is not set; run the tests through ctest");
  return std::string(dir) + "/lu";
}

LuRun RunLu(const std::vector<std::string>& args, const LuLaunch& launch) { return RunProgram(LuBinary(), args, launch); }

LuRun RunProgram(const std::string& program, const std::vector<std::string>& args, const LuLaunch& launch) {
  std::vector<std::string> argvStrings{program};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<std::string> envStrings = ChildEnvironment(launch.env);
  // Everything the child uses is made before fork: between fork and exec it only calls the system.
  const std::vector<char*> argv = Pointers(argvStrings);
  const std::vector<char*> envp = Pointers(envStrings);
  const bool dropRoot = launch.unprivileged && geteuid() == 0;

  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    if (!launch.workDir.empty() && chdir(launch.workDir.c_str()) != 0) _exit(126);
    // The user goes last: once it has given up root, the process may no longer change its groups.
    if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    // Reached when execve fails. _exit skips the exit handlers and stdio buffers that the child
    // copied from the test.
    _exit(127);
  }
  // While the parent held a write end, its own read end would not see the end of the output and
  // the loop below would not finish.
  close(outPipe[1]);
  close(errPipe[1]);
  if (launch.started) launch.started(pid);

  LuRun run;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  char buffer[65536];
  // Both pipes are read side by side; draining one to its end first could leave the child blocked
  // on the other, once that is full.
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (pollfd& f : fds) {
      // A closed pipe with nothing left may report POLLHUP alone; the read then returns 0 and ends
      // that stream.
      if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = read(f.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(f.fd);
        // poll skips negative descriptors, so this takes the stream out of the set.
        f.fd = -1;
        --open;
      } else {
        (f.fd == outPipe[0] ? run.out : run.err).append(buffer, static_cast<size_t>(n));
        if (launch.watch) launch.watch(pid, run);
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // A child killed by signal 9 gives killedBy 9 and exit code 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + run.killedBy;
  // With false as the last argument, output that isn't JSON gives a discarded value instead of an
  // exception; the next line turns it into null.
  run.report = nlohmann::json::parse(run.out, nullptr, false);
  if (run.report.is_discarded()) run.report = nlohmann::json();
  return run;
}

LuRun RunHeadless(const std::string& dataDir, const std::vector<std::string>& args, const LuLaunch& launch) {
  std::vector<std::string> all{"--headless", "--data-dir", dataDir, "--report", "-"};
  all.insert(all.end(), args.begin(), args.end());
  return RunLu(all, launch);
}
