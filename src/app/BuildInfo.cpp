/*
 * Turns build-time macros into functions, so callers handle plain strings and need none of the
 * macros themselves.
 */
#include "app/BuildInfo.h"

#include "BuildInfoValues.h"

namespace BuildInfo {
std::string version() { return SLEIGH_VERSION; }
std::string commit() { return SLEIGH_COMMIT; }
std::string title() { return "Sleigh Run " + version() + " (" + commit() + ")"; }
std::string programBuildDir() { return SLEIGH_PROGRAM_BUILD_DIR; }
}  // namespace BuildInfo
