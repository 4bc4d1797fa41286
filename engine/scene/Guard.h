#pragma once
// Runs one script hook or callback; an exception it throws is logged under `what` and the frame
// goes on, so one faulty component does not stop the game. The game's own code does not throw.
#include <exception>

namespace eng {

namespace detail {
void LogGuardedError(const char* what, const char* error);
}

template <class F>
void Guard(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    detail::LogGuardedError(what, e.what());
  } catch (...) {
    detail::LogGuardedError(what, "unknown exception");
  }
}

}  // namespace eng
