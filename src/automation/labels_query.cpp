/*
 * Answers the `labels` query by walking the scene's objects once and building a single line of
 * JSON by hand. Labels on objects not active in the hierarchy are left out.
 */
#include "automation/labels_query.h"

#include <cstdio>
#include <ostream>

#include "platform/components.h"
#include "platform/object.h"

namespace duelboard {

namespace {

// A JSON string: quotes, backslashes and control characters escaped, every
// other byte (UTF-8 included) as it is.
void AppendJsonString(const std::string& text, std::string* out) {
    out->push_back('"');
    for (const char ch : text) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative, pass the test below 0x20
        // and be escaped.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': *out += "\\\""; break;
            case '\\': *out += "\\\\"; break;
            case '\n': *out += "\\n"; break;
            case '\r': *out += "\\r"; break;
            case '\t': *out += "\\t"; break;
            case '\b': *out += "\\b"; break;
            case '\f': *out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    *out += escaped;
                } else {
                    out->push_back(ch);
                }
        }
    }
    out->push_back('"');
}

}  // namespace

std::string LabelsJson(const Scene& scene) {
    std::string json = "[";
    scene.ForEachObject([&json](Object* o) {
        const Label* label = o->GetLabel();
        if (label == nullptr || !o->ActiveInHierarchy()) return;
        // A length of 1 means just the opening bracket is there, so the first pair gets no comma.
        if (json.size() > 1) json.push_back(',');
        json.push_back('[');
        AppendJsonString(o->Path(), &json);
        json.push_back(',');
        AppendJsonString(label->Text(), &json);
        json.push_back(']');
    });
    json.push_back(']');
    return json;
}

bool AnswerLabels(const std::vector<std::string>& words, const Scene& scene, std::ostream& out, std::string* error) {
    if (words.size() != 1) {
        *error = "usage: labels";
        return false;
    }
    // Line breaks inside a label are already escaped by AppendJsonString, so the answer stays on
    // one line.
    out << LabelsJson(scene) << '\n';
    out.flush();
    return true;
}

}  // namespace duelboard
