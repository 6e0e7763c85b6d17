#pragma once
// A screen layout read from a file: the objects, templates, fonts, pictures
// and clips of a screen, and which behaviour and handler each piece names.
// Loading checks the file's shape; building checks every name against the
// behaviour classes. Both report one error naming the file, the object path
// and the problem, and never throw.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace duelboard {

struct FontSpec {
    std::string family;
    std::string style;  // e.g. "Bold"; empty for the regular face
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct PictureSpec {
    std::string file;   // absolute path of a picture file, or empty for a shape
    std::string shape;  // "rect", "rounded", "circle", "ring" (drawn by the host)
    float radius = 0;   // corner radius of "rounded", width of "ring", layout units
    friend bool operator==(const PictureSpec&, const PictureSpec&) = default;
};

struct ClipSpec {
    std::string file;  // absolute path of the sound file
    float length = 0;  // seconds
    friend bool operator==(const ClipSpec&, const ClipSpec&) = default;
};

class Layout {
public:
    ~Layout();
    // Reads and checks a layout file; null with *error set on failure.
    static std::unique_ptr<Layout> Load(const std::string& path, std::string* error);
    // The same from text already in memory; `path` only names it in errors.
    static std::unique_ptr<Layout> Parse(const std::string& text, const std::string& path, std::string* error);

    // The compact form: the layout as read and checked, in a binary form
    // that a build makes from the layout file and a program then reads
    // without the file's text, its repeated entries or its checks of
    // types and ranges, which were made on the way in. Paths in it are as
    // if the file had been read from `servedAs` (the place the program
    // finds it, e.g. in the web build's own file system). False with
    // *error when the layout holds a behaviour's field nested too deep.
    bool ToCompact(const std::string& servedAs, std::string* out, std::string* error) const;
    // Reads a compact form; null with *error when it is damaged, cut short
    // or made by another version. What it names is checked again (parents,
    // fonts, pictures, clips, shapes, animation states), so that no input
    // leaves a screen that cannot be built. `path` only names it in errors.
    static std::unique_ptr<Layout> FromCompact(std::string_view bytes, const std::string& path, std::string* error);
    static std::unique_ptr<Layout> LoadCompact(const std::string& path, std::string* error);
    // The same layout, part for part.
    bool SameAs(const Layout& other) const;

    // Creates the screen with its objects and behaviours, every field and
    // control bound; no start-up call yet. Null with *error on a bad name.
    std::unique_ptr<Scene> Build(const Services& services, const ClassRegistry& classes, std::string* error) const;

    const std::string& Path() const;
    const std::string& ScreenName() const;
    Vec2 Size() const;
    const std::map<std::string, FontSpec>& Fonts() const;
    const std::map<std::string, PictureSpec>& Pictures() const;
    const std::map<std::string, ClipSpec>& Clips() const;

    struct Impl;

private:
    explicit Layout(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace duelboard
