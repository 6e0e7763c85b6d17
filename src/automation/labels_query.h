#pragma once
// The driver's `labels` query: every label a person could read on the
// screen now, so a test can hold a whole screen to one language at once.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace duelboard {

// The shown labels in drawing order as one line of JSON, an array of
// [PATH, TEXT] pairs.
std::string LabelsJson(const Scene& scene);

// Answers `labels` (no arguments) on `out`; false with *error set for a
// line that gives it any.
bool AnswerLabels(const std::vector<std::string>& words, const Scene& scene, std::ostream& out, std::string* error);

}  // namespace duelboard
