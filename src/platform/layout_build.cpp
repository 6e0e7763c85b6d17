// Turns a checked layout into a live screen: objects, parts, behaviours, and
// every field and control bound by name.
#include <limits>
#include <unordered_map>

#include "platform/json_number.h"
#include "platform/layout_parts.h"

namespace duelboard {

using nlohmann::json;

namespace {

// The object is dereferenced unchecked, so callers pass a real one: BindReference its resolved
// target, BindField the object SetReferences reported as lacking.
std::string Lacks(const Object* o, FieldKind kind) {
    return "\"" + o->Name() + "\" carries no " + ReferencePartName(kind);
}

// Builds one scene in passes over the same layout. CreateObjects fills the lookup tables and
// placed_, CreateBehaviours fills created_, and the later passes only look things up and connect
// them. A pass that finds a problem records it through Fail and returns false, which stops the
// chain. The layout and the class registry are held by reference and must outlive the builder.
class Builder {
public:
    Builder(const Layout::Impl& layout, const ClassRegistry& classes) : layout_(layout), classes_(classes) {}

    // On success the caller gets the scene and *error is left alone. On failure the caller gets
    // null and the message, and the half-built scene goes away with the builder.
    std::unique_ptr<Scene> Run(const Services& services, std::string* error) {
        scene_ = std::make_unique<Scene>(layout_.name, services, layout_.size);
        // The order matters: looks need the objects and their paths, fields may refer to a
        // behaviour on an object listed later, so all behaviours exist before the first field is
        // bound, and controls check that the behaviour they call is there.
        if (CreateObjects() && LinkLooks() && CreateBehaviours() && BindFields() && BindControls() &&
            CheckAnimators()) {
            // Handed over only after CheckAnimators has passed the machines in this same set.
            scene_->SetAnimationRunner(MakeAnimationRunner(layout_.animations.set));
            ListShaped();
            scene_->FitScreen();
            // The move is spelled out because a member is not moved on return by itself and a
            // unique_ptr cannot be copied. It leaves scene_ empty, so a builder is good for one
            // run.
            return std::move(scene_);
        }
        *error = error_;
        return nullptr;
    }

private:
    // Points at an element of the layout's own node list, not a copy, so that list must not change
    // while the builder works.
    struct Placed {
        const NodeSpec* node;
        Object* object;
    };
    // One behaviour with the layout entry it came from and the node that carries it; BindField
    // needs the entry for the given values and the node for its path and its side.
    struct Created {
        const BehaviourSpec* entry;
        const NodeSpec* node;
        Behaviour* behaviour;
    };

    // Gives false every time, so a check can record its message and leave in one statement. For a
    // layout at "a.json", where "Board/Bar" and what "scrollbar: no object \"List\"" become:
    // a.json: Board/Bar: scrollbar: no object "List".
    bool Fail(const std::string& where, const std::string& what) {
        error_ = layout_.path + ": " + where + ": " + what;
        return false;
    }

    // Makes the objects in layout order and gives them their parts; nothing that refers to another
    // object, apart from the parent, is settled here, because that object may not exist yet.
    bool CreateObjects() {
        byPath_.reserve(layout_.nodes.size());
        byName_.reserve(layout_.nodes.size());
        for (const NodeSpec& n : layout_.nodes) {
            Object* parent = n.templ ? scene_->TemplateRoot() : scene_->Root();
            // at() throws when the parent is not in the table, so a node must come after its
            // parent in the list. The parent is sought on the node's own side, screen or
            // templates. A node without a parent hangs from that side's root.
            if (!n.parent.empty()) parent = byPath_.at(Key(n.templ, n.parent));
            Object* o = scene_->CreateObject(n.name, parent);
            byPath_[Key(n.templ, n.path)] = o;
            // Names, unlike paths, may repeat; keeping every holder of a name lets FindByName tell
            // one match from several.
            byName_[Key(n.templ, n.name)].push_back(o);
            placed_.push_back({&n, o});
            o->SetActive(n.shown);
            o->SetTag(n.tag);
            o->SetReadingRank(n.reading);
            o->SetTitlePath(n.title);
            o->SetRect(n.rect);
            o->SetLocalAngle(n.angle);
            o->SetScale(n.scale);
            o->SetStack(n.stack);
            o->SetScrolls(n.scroll);
            if (n.label) {
                Label& l = o->AddLabel();
                l.SetText(n.label->text);
                l.SetColor(n.label->color);
                l.SetFont(n.label->font);
                l.SetMaxSize(n.label->size);
                l.SetAlignment(n.label->align);
                l.SetTones(n.label->tones);
            }
            if (n.image) {
                Image& im = o->AddImage();
                im.SetPicture(n.image->picture);
                im.SetColor(n.image->color);
                im.SetOffset(n.image->offset);
                im.SetTiling(n.image->tiling);
                im.SetKeepsAspect(n.image->keepAspect);
            }
            if (n.button) {
                Button& b = o->AddButton();
                b.SetEnabled(n.button->enabled);
                b.SetDims(n.button->dims);
            }
            if (n.slider) o->AddSlider().SetValue(n.slider->value);
            // The node gives only the clip's name; the length comes from the layout's clip table.
            // at() throws for a name the table lacks, so the clip must be known by now.
            if (n.sound) o->AddSound().SetClip(n.sound->clip, layout_.clips.at(n.sound->clip).length);
            if (n.animator) {
                Animator& a = o->AddAnimator();
                // The starting values go in before the machine is named, so they are already there
                // when SetMachine is called.
                for (const auto& [k, v] : n.animator->bools) a.SetBool(k, v);
                for (const auto& [k, v] : n.animator->ints) a.SetInteger(k, v);
                a.SetMachine(n.animator->machine);
            }
        }
        return true;
    }

    // The objects placed apart in some shape, with their placement in each.
    void ListShaped() {
        scene_->SetShapes(layout_.shapes);
        for (const Placed& p : placed_) {
            if (p.node->shapes.empty()) continue;
            // One slot per screen shape, in the layout's order; an empty slot means the object has
            // no placement of its own there. With shapes "wide" and "tall" and a node that names
            // only "tall", the result is an empty slot followed by the placement for "tall".
            std::vector<std::optional<ShapePlacement>> perShape(layout_.shapes.size());
            for (const auto& [name, placement] : p.node->shapes) {
                for (std::size_t i = 0; i < layout_.shapes.size(); ++i) {
                    if (layout_.shapes[i].name == name) perShape[i] = placement;
                }
            }
            scene_->AddShaped(p.object, std::move(perShape));
        }
    }

    // What an object's look follows: a condition's source, a copied label, a
    // scroll bar's view. Screen objects only; a source carries no condition
    // of its own, nor does anything around it, and lies outside the object,
    // so deciding whether something shows never comes back to itself.
    bool LinkLooks() {
        // Finds the object a look follows. Paths are looked up as full screen paths, so the "."
        // and ".." forms that ResolvePath takes do not work here. On failure the message is
        // already recorded and the caller just returns false.
        auto source = [&](const NodeSpec& n, const std::string& path, const char* what, Object** out) {
            auto it = byPath_.find(Key(false, path));
            if (n.templ) return Fail(n.path, std::string(what) + " belongs on screen objects, not templates");
            if (it == byPath_.end()) return Fail(n.path, std::string(what) + ": no object \"" + path + "\"");
            *out = it->second;
            return true;
        };
        for (const Placed& p : placed_) {
            const NodeSpec& n = *p.node;
            if (n.when) {
                Object::ShownWhen w;
                w.kind = n.when->kind;
                w.text = n.when->text;
                for (const std::string& path : n.when->paths) {
                    Object* s = nullptr;
                    if (!source(n, path, "when", &s)) return false;
                    // Climbs from the source to the top, so it catches both the object itself and
                    // anything below it. If "Panel" follows "Panel/Title", the walk goes from
                    // Title to Panel, meets the object and refuses.
                    for (const Object* o = s; o != nullptr; o = o->Parent()) {
                        if (o == p.object) return Fail(n.path, "when: follows an object inside itself");
                    }
                    w.sources.push_back(s);
                }
                p.object->SetShownWhen(std::move(w));
            }
            if (n.scrollbar) {
                Object* view = nullptr;
                if (!source(n, n.scrollbar->view, "scrollbar", &view)) return false;
                // Scrolls() was set for every object in CreateObjects, so the answer does not
                // depend on whether the view is listed before or after its bar.
                if (!view->Scrolls()) return Fail(n.path, "scrollbar: \"" + n.scrollbar->view + "\" is no scroll view");
                p.object->SetScrollbarOf(view, n.scrollbar->thumb);
            }
            if (n.label && !n.label->copy.empty()) {
                Object* s = nullptr;
                if (!source(n, n.label->copy, "label: copy", &s)) return false;
                // A label that copies itself would have no text to take, so the object's own label
                // is refused along with a missing one.
                if (s->GetLabel() == nullptr || s == p.object) {
                    return Fail(n.path, "label: copy: \"" + n.label->copy + "\" carries no other label");
                }
                p.object->GetLabel()->SetCopyOf(s->GetLabel());
            }
        }
        // Checked once all are linked: a source followed while it follows.
        for (const Placed& p : placed_) {
            // This needs a second pass: if A follows B and B, listed later, follows C, then B
            // still had no sources when A was linked. Now B's condition is in place and A is
            // refused.
            for (const Object* s : p.object->When().sources) {
                // Starts at the source itself and goes on through its parents, since a condition
                // on any of them decides whether the source shows.
                for (const Object* o = s; o != nullptr; o = o->Parent()) {
                    if (!o->When().sources.empty()) {
                        return Fail(p.node->path, "when: \"" + s->Path() + "\" itself shows by a condition");
                    }
                }
            }
        }
        return true;
    }

    // Adds the behaviours without touching their fields; created_ keeps them in node order, then
    // in the order the node lists them, and BindFields follows that order.
    bool CreateBehaviours() {
        for (const Placed& p : placed_) {
            for (const BehaviourSpec& b : p.node->behaviours) {
                const ClassInfo* cls = FindClass(classes_, b.cls);
                if (cls == nullptr) return Fail(p.node->path, "unknown behaviour class \"" + b.cls + "\"");
                // References and bindings find a behaviour on an object by class name alone, so a
                // second one of the same class could not be told from the first.
                if (p.object->FindBehaviour(b.cls) != nullptr) {
                    return Fail(p.node->path, "carries two " + b.cls + " behaviours");
                }
                created_.push_back({&b, p.node, scene_->AddBehaviour(p.object, *cls)});
            }
        }
        return true;
    }

    // The prefix lets one table hold both sides: "Card/Name" is "S:Card/Name" on the screen and
    // "T:Card/Name" among the templates, and the two never collide. The same keys serve byName_,
    // with a bare name in place of the path.
    static std::string Key(bool templ, const std::string& path) { return (templ ? "T:" : "S:") + path; }

    // Paths that begin with "." or ".." go from the object itself ("." is the
    // object, ".." its parent); any other path is looked up on the screen and
    // among the templates, the object's own side first.
    Object* ResolvePath(const std::string& path, Object* self, bool selfInTemplate) const {
        // rfind with position 0 tests only the beginning. A slash must follow the dots, so a name
        // like ".hidden" is still looked up as a full path.
        if (path == "." || path == ".." || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) {
            Object* at = self;
            std::string rest = path;
            // Takes one part per turn. "../Deck/Top" goes to the parent, then to its child Deck,
            // then to Deck's child Top. A step that finds nothing sets at to null, which ends the
            // loop and is the result.
            while (!rest.empty() && at != nullptr) {
                const auto slash = rest.find('/');
                const std::string part = rest.substr(0, slash);
                rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
                if (part == ".") continue;
                if (part == "..") {
                    at = at->Parent();
                    // Never above the object's own tree.
                    if (at == scene_->Root() || at == scene_->TemplateRoot()) at = nullptr;
                    continue;
                }
                Object* next = nullptr;
                // Among children of the same name the first one wins.
                for (Object* c : at->Children()) {
                    if (c->Name() == part) {
                        next = c;
                        break;
                    }
                }
                at = next;
            }
            return at;
        }
        // A screen object tries the screen first and a template tries the templates first, so a
        // path present on both sides stays on the asker's side.
        for (bool templ : {selfInTemplate, !selfInTemplate}) {
            auto it = byPath_.find(Key(templ, path));
            if (it != byPath_.end()) return it->second;
        }
        return nullptr;
    }

    // The object named like a field: below the behaviour's own object first,
    // then on the rest of its side (screen or templates), then the other side.
    bool FindByName(const std::string& name, Object* self, const NodeSpec& node, Object** out,
                    const std::string& where) {
        // There are three outcomes: true with an object, true with null when nothing has the name,
        // and false when the name is ambiguous and the message is already recorded. Callers must
        // check both the result and the pointer.
        std::vector<Object*> own;
        std::function<void(Object*)> walk = [&](Object* o) {
            if (o->Name() == name) own.push_back(o);
            for (Object* c : o->Children()) walk(c);
        };
        // The walk includes the behaviour's own object and goes parent before children. Several
        // matches below it are no error: the first in that order is taken.
        walk(self);
        if (!own.empty()) {
            *out = own.front();
            return true;
        }
        for (bool templ : {node.templ, !node.templ}) {
            // Lets found be a reference in either case, without copying a list or adding an empty
            // entry to the table.
            static const std::vector<Object*> kNone;
            auto it = byName_.find(Key(templ, name));
            const std::vector<Object*>& found = it == byName_.end() ? kNone : it->second;
            // Several matches on the nearer side fail at once, even if the other side has exactly
            // one.
            if (found.size() > 1) {
                return Fail(where,
                            "there are several objects called \"" + name + "\"; name the one to bind in \"fields\"");
            }
            if (found.size() == 1) {
                *out = found.front();
                return true;
            }
        }
        *out = nullptr;
        return true;
    }

    // Binds a single reference to an object already found. A behaviour goes through the field's
    // own setter, the other kinds through the field's address.
    bool BindReference(const FieldInfo& f, Behaviour* b, Object* target, const std::string& where) {
        if (f.kind == FieldKind::BehaviourRef) {
            Behaviour* other = target->FindBehaviour(f.refClass);
            if (other == nullptr) {
                return Fail(where, "\"" + target->Name() + "\" carries no " + std::string(f.refClass));
            }
            f.setBehaviour(b, other);
            return true;
        }
        // Turns away plain values and lists, which BindField deals with before it gets here.
        if (!IsReferenceKind(f.kind) || IsListKind(f.kind)) return Fail(where, "not a reference field");
        if (!SetReference(f.kind, f.address(b), target)) return Fail(where, Lacks(target, f.kind));
        return true;
    }

    // Plain values are optional: without an entry the field keeps what the behaviour was made
    // with. References are not: without an entry they are looked up by name, or by class for a
    // behaviour, and finding nothing is an error.
    bool BindField(const FieldInfo& f, const Created& c) {
        Behaviour* b = c.behaviour;
        Object* self = &b->GameObject();
        const std::string where = c.node->path + ": " + c.entry->cls + "." + std::string(f.name);
        const json* given = nullptr;
        // The const operator[] must not be used with a key that is absent, hence the contains()
        // first. given points into the layout's own JSON.
        if (c.entry->fields.contains(f.name)) given = &c.entry->fields[std::string(f.name)];
        void* at = f.address(b);

        switch (f.kind) {
            case FieldKind::Int: {
                if (given == nullptr) return true;
                // Goes by how the number is written: 3 passes, while 3.0 is a floating-point value
                // in JSON terms and is refused.
                if (!given->is_number_integer()) return Fail(where, "expected a whole number");
                std::int64_t v = 0;
                // The range is checked in 64 bits before narrowing, so 2147483647 is stored and
                // 2147483648 is refused instead of wrapping round.
                if (!WholeNumberIn(*given, std::int64_t{std::numeric_limits<std::int32_t>::min()},
                                   std::int64_t{std::numeric_limits<std::int32_t>::max()}, &v)) {
                    return Fail(where, "does not fit a 32-bit integer");
                }
                *static_cast<std::int32_t*>(at) = static_cast<std::int32_t>(v);
                return true;
            }
            case FieldKind::Float: {
                if (given == nullptr) return true;
                if (!given->is_number()) return Fail(where, "expected a number");
                if (!FloatNumber(*given, static_cast<float*>(at))) return Fail(where, "does not fit a float");
                return true;
            }
            case FieldKind::Bool: {
                if (given == nullptr) return true;
                if (!given->is_boolean()) return Fail(where, "expected true or false");
                *static_cast<bool*>(at) = given->get<bool>();
                return true;
            }
            case FieldKind::String: {
                if (given == nullptr) return true;
                if (!given->is_string()) return Fail(where, "expected a text");
                *static_cast<std::string*>(at) = given->get<std::string>();
                return true;
            }
            // The remaining kinds are references and are handled below.
            default: break;
        }

        if (IsListKind(f.kind)) {
            std::vector<Object*> objects;
            // An entry replaces the lookup by name altogether. The objects keep the order written,
            // and an empty list is accepted as a list of no objects.
            if (given != nullptr) {
                if (!given->is_array()) return Fail(where, "expected a list of object paths");
                for (const json& item : *given) {
                    if (!item.is_string()) return Fail(where, "expected a list of object paths");
                    Object* o = ResolvePath(item.get<std::string>(), self, c.node->templ);
                    if (o == nullptr) return Fail(where, "no object \"" + item.get<std::string>() + "\"");
                    objects.push_back(o);
                }
            } else {
                // By default a list holds the children of the object named like it.
                Object* holder = nullptr;
                if (!FindByName(std::string(f.name), self, *c.node, &holder, where)) return false;
                if (holder == nullptr) return Fail(where, "unbound: no object called \"" + std::string(f.name) + "\"");
                // Takes every direct child of the holder, so a child without the part the list
                // needs fails the whole binding, and Lacks names it.
                objects = holder->Children();
            }
            Object* lacking = nullptr;
            if (!SetReferences(f.kind, at, objects, &lacking)) return Fail(where, Lacks(lacking, f.kind));
            return true;
        }

        Object* target = nullptr;
        if (given != nullptr) {
            if (!given->is_string()) return Fail(where, "expected an object path");
            target = ResolvePath(given->get<std::string>(), self, c.node->templ);
            if (target == nullptr) return Fail(where, "no object \"" + given->get<std::string>() + "\"");
        } else if (f.kind == FieldKind::BehaviourRef) {
            // A behaviour field is matched by its class across the scene, not by the field's name,
            // and is set here without passing through BindReference.
            Behaviour* other = scene_->FindBehaviour(f.refClass);
            if (other == nullptr) {
                return Fail(where, "unbound: no " + std::string(f.refClass) + " behaviour on the screen");
            }
            f.setBehaviour(b, other);
            return true;
        } else {
            if (!FindByName(std::string(f.name), self, *c.node, &target, where)) return false;
            if (target == nullptr) return Fail(where, "unbound: no object called \"" + std::string(f.name) + "\"");
        }
        return BindReference(f, b, target, where);
    }

    // Two loops per behaviour: the first goes over what the layout gives, the second over what the
    // class declares.
    bool BindFields() {
        for (const Created& c : created_) {
            const ClassInfo& cls = c.behaviour->Class();
            // Without this loop a misspelt field name would go unnoticed, because the loop below
            // only asks for names the class has.
            for (const auto& [name, value] : c.entry->fields.items()) {
                (void)value;
                const FieldInfo* f = cls.FindField(name);
                if (f == nullptr) return Fail(c.node->path + ": " + c.entry->cls, "no field \"" + name + "\"");
                if (f->processWide) {
                    return Fail(c.node->path + ": " + c.entry->cls + "." + name,
                                "a process-wide value, not set by the layout");
                }
            }
            for (const FieldInfo& f : cls.fields) {
                if (f.processWide) continue;
                if (!BindField(f, c)) return false;
            }
        }
        return true;
    }

    // "[TARGET:]Class.Handler[(ARG)]"
    bool ParseBinding(const std::string& text, Object* control, const NodeSpec& node, Binding* out) {
        const std::string where = node.path + ": \"" + text + "\"";
        std::string rest = text;
        std::string target;
        const auto colon = rest.find(':');
        const auto paren = rest.find('(');
        // A colon names a target only when it comes before the parenthesis, since an argument may
        // hold one too. "Board:Menu.Pick(3)" has the target "Board"; "Menu.Show(label:Title)" has
        // none.
        if (colon != std::string::npos && (paren == std::string::npos || colon < paren)) {
            target = rest.substr(0, colon);
            rest = rest.substr(colon + 1);
        }
        std::string arg;
        bool hasArg = false;
        const auto open = rest.find('(');
        if (open != std::string::npos) {
            if (rest.back() != ')') return Fail(where, "an argument goes in parentheses at the end");
            // Drops both parentheses: in "Menu.Pick(3)" the opening one is at 9 and the size is
            // 12, so one character from 10 is taken, "3". Empty parentheses still count as an
            // argument given.
            arg = rest.substr(open + 1, rest.size() - open - 2);
            rest = rest.substr(0, open);
            hasArg = true;
        }
        const auto dot = rest.find('.');
        // Both sides of the first dot need text: "Menu." has its dot at 4 and size 5, so 4 + 1
        // equals the size and it is refused.
        if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) {
            return Fail(where, "a handler is written Class.Handler");
        }
        out->className = rest.substr(0, dot);
        const std::string handler = rest.substr(dot + 1);
        const ClassInfo* cls = FindClass(classes_, out->className);
        if (cls == nullptr) return Fail(where, "unknown behaviour class \"" + out->className + "\"");
        // The binding keeps this pointer, so the handler's entry must live as long as the binding
        // is used.
        out->handler = cls->FindHandler(handler);
        if (out->handler == nullptr) return Fail(where, out->className + " has no handler \"" + handler + "\"");

        // With a target, that very object must carry the class. Without one, out->on stays unset
        // and it is enough that the scene has such a behaviour somewhere.
        if (!target.empty()) {
            out->on = ResolvePath(target, control, node.templ);
            if (out->on == nullptr) return Fail(where, "no object \"" + target + "\"");
            if (out->on->FindBehaviour(out->className) == nullptr) {
                return Fail(where, "\"" + out->on->Name() + "\" carries no " + out->className);
            }
        } else if (scene_->FindBehaviour(out->className) == nullptr) {
            return Fail(where, "no " + out->className + " behaviour on the screen");
        }

        switch (out->handler->arg) {
            case ArgKind::None:
                if (hasArg) return Fail(where, "this handler takes no argument");
                return true;
            case ArgKind::Int: {
                std::int64_t v = 0;
                // The checks run left to right, so v is compared only after a successful parse;
                // the cast below then cannot lose anything.
                if (!hasArg || !ParseInt(arg, &v) || v < std::numeric_limits<std::int32_t>::min() ||
                    v > std::numeric_limits<std::int32_t>::max()) {
                    return Fail(where, "this handler takes a whole number, e.g. (3)");
                }
                out->intArg = static_cast<std::int32_t>(v);
                return true;
            }
            case ArgKind::Label: {
                const Object* from = control;
                // No argument and a plain (label) mean the same: the control's own label or a
                // child's, with out->labelArg left unset.
                if (hasArg && arg != "label") {
                    if (arg.rfind("label:", 0) != 0) return Fail(where, "this handler takes (label) or (label:PATH)");
                    // Skips the six characters of "label:"; the rest is a path as seen from the
                    // control, so "label:../Title" means its sibling Title.
                    out->labelArg = ResolvePath(arg.substr(6), control, node.templ);
                    if (out->labelArg == nullptr) return Fail(where, "no object \"" + arg.substr(6) + "\"");
                    from = out->labelArg;
                }
                // Checked while building, so a control with no label to read is reported with its
                // path instead of turning up at the first press.
                if (from->OwnOrChildLabel() == nullptr) return Fail(where, "this handler needs a label to read");
                return true;
            }
        }
        return true;
    }

    // Runs after CreateBehaviours, since ParseBinding asks whether the behaviours exist.
    bool BindControls() {
        for (const Placed& p : placed_) {
            if (p.node->button && !p.node->button->sound.empty()) {
                // The sound is a path to an object that carries a sound part, resolved from the
                // button, not the name of a clip.
                Object* cue = ResolvePath(p.node->button->sound, p.object, p.node->templ);
                if (cue == nullptr || cue->GetSound() == nullptr) {
                    return Fail(p.node->path + ": button: sound", "no sound cue \"" + p.node->button->sound + "\"");
                }
                p.object->GetButton()->SetPressSound(cue);
            }
            if (p.node->button) {
                for (const std::string& text : p.node->button->on) {
                    Binding b;
                    if (!ParseBinding(text, p.object, *p.node, &b)) return false;
                    // Added in the order the layout lists them.
                    p.object->GetButton()->Bindings().push_back(b);
                }
            }
            if (p.node->slider) {
                for (const std::string& text : p.node->slider->on) {
                    Binding b;
                    if (!ParseBinding(text, p.object, *p.node, &b)) return false;
                    p.object->GetSlider()->Bindings().push_back(b);
                }
            }
        }
        return true;
    }

    // Templates too: their copies run the same machines.
    bool CheckAnimators() {
        for (const Placed& p : placed_) {
            // An animator may hold values without naming a machine; then there is nothing to
            // check.
            if (!p.node->animator || p.node->animator->machine.empty()) continue;
            const std::string problem =
                CheckController(*layout_.animations.set, p.node->animator->machine, *p.object, *scene_);
            // An empty text from CheckController means no problem was found.
            if (!problem.empty()) return Fail(p.node->path + ": animator", problem);
        }
        return true;
    }

    const Layout::Impl& layout_;
    const ClassRegistry& classes_;
    // Owned here until Run hands it over; the object and behaviour pointers in the tables below
    // are plain pointers.
    std::unique_ptr<Scene> scene_;
    // Looked up for every object, field and control: hashed, since the
    // paths share long beginnings that an ordered map compares again and
    // again. Never walked in order.
    std::unordered_map<std::string, Object*> byPath_;
    // Holds the objects with a given name in the order they were made.
    std::unordered_map<std::string, std::vector<Object*>> byName_;
    // Filled by CreateObjects in layout order; the later passes over the objects go through it.
    std::vector<Placed> placed_;
    std::vector<Created> created_;
    std::string error_;
};

}  // namespace

// Gives null and fills *error when the layout cannot be built, so error must point to a real
// string. The builder lives only for this call.
std::unique_ptr<Scene> BuildScene(const Layout::Impl& layout, const Services& services, const ClassRegistry& classes,
                                  std::string* error) {
    return Builder(layout, classes).Run(services, error);
}

}  // namespace duelboard
