/*
 * Turns lines of the form Class.field = value into a list, checks that list against the class
 * tables and writes the values into the text fields of a scene's behaviours. Parsing looks only at
 * the form of a line; whether the field exists and holds text is for the check to report. Applying
 * passes over entries that do not fit without an error, so the check has to run first if a mistake
 * is to be noticed.
 */
#include "platform/deployment.h"

#include <fstream>
#include <sstream>

#include "platform/scene.h"
#include "platform/services.h"

namespace duelboard {

namespace {

std::string Trimmed(const std::string& s) {
    // The carriage return is trimmed too, so files with Windows line ends read the same.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool IsName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool ParseDeploymentSettings(const std::string& text, const std::string& path, DeploymentSettings* out,
                             std::string* error) {
    out->clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        // Without an equals sign eq is npos and the whole line becomes the name; the setting then
        // stays empty and is refused below.
        const std::string name = Trimmed(line.substr(0, eq));
        const auto dot = name.find('.');
        DeploymentSetting s;
        // Splits at the first dot and the first equals sign: "A.b = x=y" gives the value "x=y",
        // while "A.b.c = 1" gives the field "b.c", which IsName refuses. An empty value is
        // accepted.
        if (eq != std::string::npos && dot != std::string::npos) {
            s.className = name.substr(0, dot);
            s.field = name.substr(dot + 1);
            s.value = Trimmed(line.substr(eq + 1));
        }
        if (!IsName(s.className) || !IsName(s.field)) {
            *error = path + ": line " + IntText(number) + ": expected Class.field = value";
            // The settings read before the bad line remain in *out.
            return false;
        }
        out->push_back(std::move(s));
    }
    return true;
}

bool LoadDeploymentSettings(const std::string& path, DeploymentSettings* out, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read the deployment settings " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseDeploymentSettings(text.str(), path, out, error);
}

bool CheckDeploymentSettings(const DeploymentSettings& settings, const ClassRegistry& classes, std::string* error) {
    for (const DeploymentSetting& s : settings) {
        const ClassInfo* cls = FindClass(classes, s.className);
        // A class the registry does not know is passed over, not reported.
        if (cls == nullptr) continue;
        const FieldInfo* field = cls->FindField(s.field);
        if (field == nullptr || field->kind != FieldKind::String || field->processWide) {
            *error = "deployment setting " + s.className + "." + s.field + ": " + s.className +
                     " has no text setting \"" + s.field + "\"";
            return false;
        }
    }
    return true;
}

void ApplyDeploymentSettings(Scene& scene, const DeploymentSettings& settings) {
    for (Behaviour* b : scene.AllBehaviours()) {
        const ClassInfo& cls = b->Class();
        // The loop goes on after a match, so of two settings for one field the later wins.
        for (const DeploymentSetting& s : settings) {
            if (s.className != cls.name) continue;
            const FieldInfo* field = cls.FindField(s.field);
            // The cast below holds only for a String field, so the kind must be tested before the
            // address is used.
            if (field == nullptr || field->kind != FieldKind::String || field->processWide) continue;
            *static_cast<std::string*>(field->address(b)) = s.value;
        }
    }
}

}  // namespace duelboard
