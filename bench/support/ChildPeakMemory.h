#pragma once
// Runs a program as a child, its output thrown away, and answers its peak resident memory in MB:
// what a player's machine must give it, free of the measuring program's own bookkeeping.
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Empty when the program could not be started or did not exit cleanly.
std::optional<double> ChildPeakMemoryMb(const std::string& program, const std::vector<std::string>& args);

}  // namespace bench
