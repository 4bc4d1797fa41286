/*
 * Joins the label and the error text as "what: error" and logs it.
 */
#include "engine/scene/Guard.h"

#include <string>

#include "engine/scene/Log.h"

namespace eng::detail {

void LogGuardedError(const char* what, const char* error) { Log::Error(std::string(what) + ": " + error); }

}  // namespace eng::detail
