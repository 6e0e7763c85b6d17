/*
 * Carries out the automation protocol one text line at a time. A line is split into words, the
 * first word picks a row of a table, and that row's member function on a short-lived Line does the
 * work; `labels` is answered ahead of the table. The runtime and the argument label outlive the
 * Line and serve the next command too. Failure travels back as false plus a reason, and reading a
 * stream stops at the first one.
 */
#include "automation/commands.h"

#include <exception>
#include <istream>
#include <ostream>
#include <string>

#include "automation/command_line.h"
#include "automation/labels_query.h"
#include "automation/words.h"

namespace duelboard {

namespace automation {

// The two numbers bound the words after the command name. Run checks them before calling, so
// handlers index `w` without testing its size: 2, 2 on `pref` is what lets Pref read w[1] and
// w[2].
const Line::Command Line::kCommands[] = {
    {"call", 1, 2, "call [REF:]Class.Handler [ARG]", &Line::Call},
    {"press", 1, 1, "press REF", &Line::Press},
    {"slide", 2, 2, "slide REF VALUE", &Line::Slide},
    {"tick", 1, 2, "tick SECONDS [COUNT]", &Line::Tick},
    {"pick", 1, 1, "pick PATH | pick cancel", &Line::Pick},
    {"ad", 2, 3, "ad KIND EVENT [TEXT]", &Line::Ad},
    {"reload", 0, 0, "reload", &Line::Reload},
    {"restart", 0, 0, "restart", &Line::Restart},
    {"setpref", 3, 3, "setpref int|float|string KEY VALUE", &Line::SetPref},
    {"resize", 2, 2, "resize W H", &Line::Resize},
    {"shape", 0, 0, "shape", &Line::Shape},
    {"text", 1, 1, "text REF", &Line::Text},
    {"shown", 1, 1, "shown REF", &Line::Shown},
    {"active", 1, 1, "active REF", &Line::Active},
    {"exists", 1, 1, "exists REF", &Line::Exists},
    {"enabled", 1, 1, "enabled REF", &Line::Enabled},
    {"color", 1, 1, "color REF", &Line::Color},
    {"tint", 1, 1, "tint REF", &Line::Tint},
    {"font", 1, 1, "font REF", &Line::Font},
    {"fontsize", 1, 1, "fontsize REF", &Line::FontSize},
    {"align", 1, 1, "align REF", &Line::Align},
    {"picture", 1, 1, "picture REF", &Line::Picture},
    {"offset", 1, 1, "offset REF", &Line::Offset},
    {"pos", 1, 1, "pos REF", &Line::Pos},
    {"angle", 1, 1, "angle REF", &Line::Angle},
    {"scale", 1, 1, "scale REF", &Line::Scale},
    {"corner", 1, 1, "corner REF", &Line::Corner},
    {"children", 1, 1, "children REF", &Line::Children},
    {"value", 1, 1, "value [REF:]Class.field", &Line::Value},
    {"anim", 2, 2, "anim REF NAME", &Line::Anim},
    {"plays", 1, 1, "plays REF", &Line::Plays},
    {"playing", 1, 1, "playing REF", &Line::Playing},
    {"pref", 2, 2, "pref int|float|string KEY", &Line::Pref},
    {"awake", 0, 0, "awake", &Line::Awake},
    {"tagged", 1, 1, "tagged TAG", &Line::Tagged},
    {"adlog", 0, 0, "adlog", &Line::AdLog},
    {"picker", 0, 0, "picker", &Line::Picker},
};

// `w` must hold at least the command name; RunLine returns early on an empty list.
bool Line::Run(const Words& w) {
    for (const Command& c : kCommands) {
        if (w[0] != c.name) continue;
        // The name itself is not counted: three words starting with `tick` give 2 arguments,
        // within its 1 to 2.
        const std::size_t args = w.size() - 1;
        if (args < c.minArgs || args > c.maxArgs) return Fail(std::string("usage: ") + c.usage);
        return (this->*c.run)(w);
    }
    return Fail("unknown command " + Quoted(w[0]));
}

}  // namespace automation

using automation::Line;
using automation::Words;

CommandRunner::CommandRunner(Runtime& runtime) : runtime_(runtime) {}

bool CommandRunner::RunLine(const std::string& line, std::ostream& out, std::string* error) {
    const auto first = line.find_first_not_of(" \t");
    // Comment lines leave before SplitWords, so their text is never parsed as words.
    if (first == std::string::npos || line[first] == '#') return true;
    try {
        Words words;
        if (!SplitWords(line, &words, error)) return false;
        if (words.empty()) return true;
        if (words[0] == "labels") return AnswerLabels(words, runtime_.CurrentScene(), out, error);
        // A fresh Line starts with an empty reason, so nothing of an earlier failure can leak into
        // this one.
        Line run(runtime_, argument_, out);
        if (run.Run(words)) return true;
        *error = run.Why();
        return false;
    } catch (const std::exception& e) {
        *error = std::string("the app failed: ") + e.what();
    } catch (...) {
        *error = "the app failed";
    }
    // Both handlers end here with *error set. What the command changed before it threw is not
    // rolled back.
    return false;
}

int CommandRunner::RunAll(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // script.
        ++number;
        // getline removes the newline but leaves the carriage return of a CRLF script, which would
        // otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string why;
        if (!RunLine(line, out, &why)) {
            out.flush();
            err << "error: line " << number << ": " << EscapeLineBreaks(why) << '\n';
            err.flush();
            return 2;
        }
    }
    return 0;
}

}  // namespace duelboard
