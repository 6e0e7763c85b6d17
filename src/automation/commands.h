#pragma once
// The automation protocol's commands (actions and queries) run against a
// live app. The driver reads them from standard input; the window program
// runs them from a script file after start-up.
#include <iosfwd>
#include <string>

#include "platform/runtime.h"

namespace duelboard {

class CommandRunner {
public:
    explicit CommandRunner(Runtime& runtime);

    // Runs one line. A query writes its one answer line to `out`. False with
    // *error set to the reason when the line cannot be carried out. Blank and
    // comment lines succeed and do nothing. Never throws: a fault inside the
    // app comes back as an error too.
    bool RunLine(const std::string& line, std::ostream& out, std::string* error);

    // Runs every line of `in`. On the first line that cannot be carried out
    // writes "error: line N: REASON" to `err` and returns 2; else returns 0.
    // Each answer is flushed at once, so that a program at the other end of a
    // pipe can wait for it.
    int RunAll(std::istream& in, std::ostream& out, std::ostream& err);

private:
    Runtime& runtime_;
    // The label a text argument of `call` travels in. It outlives the call,
    // so a handler that keeps the pointer still finds a label.
    Label argument_{nullptr};
};

}  // namespace duelboard
