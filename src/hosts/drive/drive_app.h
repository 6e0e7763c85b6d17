#pragma once
// The automation driver as a function: its options, the start of the app and
// the command loop. The executable calls it with the app's classes; tests run
// it in-process with classes of their own.
#include <iosfwd>

#include "platform/behaviour.h"

namespace duelboard {

// Returns the exit status: 0 at the end of the input or after --help; 2 after
// one "error:" line on `err` for a bad option, a layout that cannot be read
// or does not fit `classes`, or a command line that cannot be carried out.
int RunDriver(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err,
              const ClassRegistry& classes);

}  // namespace duelboard
