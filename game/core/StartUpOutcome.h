#pragma once
// How start-up went when content was refused: it went on with a fallback that plays (a refused
// stage replaced by another), or it stopped (a table, or every stage, refused), and why. The
// window and headless runs end with a failure status once it stopped, and the headless summary
// says which. One run at a time: a new world starts it afresh (Reset).
#include <string>
#include <vector>

namespace mc {

class StartUpOutcome {
 public:
  // The run cannot go on; logs an error with `why`. The first reason is kept.
  static void Stop(const std::string& why);
  // The run goes on with a fallback; `what` says which (the caller logs its own warning).
  static void FellBack(const std::string& what);
  static bool Stopped() { return !State().why.empty(); }
  static const std::string& Why() { return State().why; }
  static const std::vector<std::string>& Fallbacks() { return State().fallbacks; }
  // "complete", "fell back (…)" or "stopped (…)".
  static std::string Summary();
  static void Reset() { State() = {}; }

 private:
  struct Outcome {
    std::string why;
    std::vector<std::string> fallbacks;
  };
  static Outcome& State();
};

}  // namespace mc
