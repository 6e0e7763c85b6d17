#pragma once
// Where the programs find the app's assets when no option names them. The
// window program and the driver both go through here, so that the driver
// runs the very layout that the app shows.
#include <string>

namespace duelboard {

// The asset folder compiled into the build when it exists (a program run
// from its build tree); else the one next to the executable, as installed
// (../share/duelboard/assets) or as in a source tree holding its build
// folders (../../assets, ../assets). When none exists, the compiled-in
// folder (or the installed one), so that an error names where it was
// looked for.
std::string DefaultAssetDir();

// <asset folder>/layout/Main01.json, the main screen.
std::string DefaultLayoutPath();

// <asset folder>/deployment.conf, the ad network's identifiers.
std::string DefaultDeploymentPath();

}  // namespace duelboard
