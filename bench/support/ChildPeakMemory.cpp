/*
 * Forks, runs the program with its output sent to /dev/null, waits for that child and takes its
 * peak from the usage record wait4 fills.
 */
#include "bench/support/ChildPeakMemory.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

std::optional<double> ChildPeakMemoryMb(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; the nonzero status makes the parent answer empty.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  // Linux gives ru_maxrss in kilobytes: 153600 becomes 150.0.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace bench
