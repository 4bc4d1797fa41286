/*
 * Keeps one record of how start-up went for the whole program, held in a function-local static
 * that the class reaches through State().
 */
#include "game/core/StartUpOutcome.h"

#include "game/core/LogUtils.h"

namespace mc {

StartUpOutcome::Outcome& StartUpOutcome::State() {
  static Outcome outcome;
  return outcome;
}

void StartUpOutcome::Stop(const std::string& why) {
  LogUtils::LogErrorFormat("Start-up stopped: {0}; the game cannot run", why);
  if (State().why.empty()) State().why = why;
}

void StartUpOutcome::FellBack(const std::string& what) { State().fallbacks.push_back(what); }

// A stop outranks the fallbacks recorded before it; fallbacks a and b alone give "fell back (a;
// b)".
std::string StartUpOutcome::Summary() {
  if (Stopped()) return "stopped (" + Why() + ")";
  if (Fallbacks().empty()) return "complete";
  std::string all;
  for (const std::string& f : Fallbacks()) all += (all.empty() ? "" : "; ") + f;
  return "fell back (" + all + ")";
}

}  // namespace mc
