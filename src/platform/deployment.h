#pragma once
// Deployment settings: values that belong to where the app is shipped, not
// to its code, such as the ad network's app id and ad-unit ids. They are read
// from a file of `Class.field = value` lines and set on the text fields of
// the screen's behaviours before their start-up calls.
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace duelboard {

class Scene;

struct DeploymentSetting {
    std::string className;
    std::string field;
    std::string value;
};
using DeploymentSettings = std::vector<DeploymentSetting>;

// One setting a line; blank lines and lines starting with '#' are skipped;
// spaces around the name and the value are dropped. False with *error
// ("FILE: line N: problem") on a line of another shape.
bool ParseDeploymentSettings(const std::string& text, const std::string& path, DeploymentSettings* out,
                             std::string* error);
bool LoadDeploymentSettings(const std::string& path, DeploymentSettings* out, std::string* error);

// A setting of a class this program does not have is left out (the file
// serves every program of the app); one that names no text field of a class
// it has is an error.
bool CheckDeploymentSettings(const DeploymentSettings& settings, const ClassRegistry& classes, std::string* error);

// Sets every setting on each behaviour of its class on the screen.
void ApplyDeploymentSettings(Scene& scene, const DeploymentSettings& settings);

}  // namespace duelboard
