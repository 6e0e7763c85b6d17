/*
 * Owns the objects of a screen and runs its frame. Objects are owned by storage_ and hang by raw
 * pointer in two trees, the screen and the templates; only behaviours outside the templates enter
 * the lists that are searched, started and ticked. Removal takes two steps: Destroy unlinks and
 * marks, and Compact drops the behaviours from the lists once no walk is under way, so walks skip
 * whatever no longer exists. Copies queue their behaviours in pendingStart_, which Tick empties
 * before the updates. Visible changes and tree changes add up to the stamp that tells Tick whether
 * the recycled lists must be bound again.
 */
#include "platform/scene.h"

#include <algorithm>
#include <map>

#include "platform/services.h"

namespace duelboard {

Scene::Scene(std::string name, Services services, Vec2 layoutSize)
    : name_(std::move(name)), services_(services), layoutSize_(layoutSize) {
    storage_.push_back(std::make_unique<Object>(this, "(screen)"));
    root_ = storage_.back().get();
    storage_.push_back(std::make_unique<Object>(this, "(templates)"));
    templates_ = storage_.back().get();
    // CreateObject hands this flag down from parent to child, which is how everything built below
    // here stays out of the behaviour lists.
    templates_->template_ = true;
    templates_->active_ = false;
}

Scene::~Scene() = default;

Affine Scene::RootTransform() const {
    const float k = PixelsPerUnit();
    Vec2 centre = RootSize() * (0.5f * k);
    if (services_.screen != nullptr) {
        centre = {static_cast<float>(services_.screen->Width()) * 0.5f,
                  static_cast<float>(services_.screen->Height()) * 0.5f};
    }
    return Affine::Translate(centre) * Affine::Scale(k, k);
}

// A null parent means the screen's root. The index is the child count before the push, so a fourth
// child gets 3; Detach relies on index_ matching the position in children_.
Object* Scene::CreateObject(std::string name, Object* parent) {
    if (parent == nullptr) parent = root_;
    storage_.push_back(std::make_unique<Object>(this, std::move(name)));
    Object* o = storage_.back().get();
    o->parent_ = parent;
    o->template_ = parent->template_;
    o->index_ = parent->children_.size();
    parent->children_.push_back(o);
    ++treeVersion_;
    MarkChanged();
    return o;
}

// Creates the behaviour and ties it to its object and scene, but does not start it: StartAll
// reaches it through behaviours_, and Copy queues its own. The order of calls here is the order of
// starting, ticking and flushing.
Behaviour* Scene::AddBehaviour(Object* on, const ClassInfo& cls) {
    auto behaviour = cls.create();
    behaviour->object_ = on;
    behaviour->scene_ = this;
    Behaviour* b = behaviour.get();
    on->behaviours_.push_back(std::move(behaviour));
    // MarkRemoved counts under these same two conditions; if they differed, Compact's counters
    // would no longer match the lists.
    if (!on->template_) {
        behaviours_.push_back(b);
        if (cls.ticks) ticking_.push_back(b);
    }
    return b;
}

Object* Scene::Instantiate(const Object& original, Object* parent) {
    Object* top = Copy(original, parent);
    // New content brings a scroll view back to its newest end.
    if (Object* view = top->ScrollView()) view->scrollBack_ = 0;
    return top;
}

// Works in passes, because a reference may point to something later in the tree: first all objects
// and their parts, then the button and slider bindings, then all behaviours, and last the
// behaviours' fields.
Object* Scene::Copy(const Object& original, Object* parent) {
    if (parent == nullptr) parent = root_;
    std::map<const Object*, Object*> copies;
    std::vector<std::pair<const Object*, Object*>> inOrder;  // the copy's tree order

    // First the objects and their parts, depth first, keeping order.
    std::function<Object*(const Object&, Object*)> copyTree = [&](const Object& from, Object* under) {
        Object* to = CreateObject(from.name_, under);
        to->active_ = from.active_;
        to->tag_ = from.tag_;
        to->reading_ = from.reading_;
        to->titlePath_ = from.titlePath_;
        to->rect_ = from.rect_;
        to->angle_ = from.angle_;
        to->scale_ = from.scale_;
        to->stack_ = from.stack_;
        to->scrolls_ = from.scrolls_;
        if (from.label_) {
            // The part is assigned whole, so its owner is set again afterwards to make sure it
            // names the copy and not the original. The other parts below follow the same pattern.
            to->AddLabel() = *from.label_;
            to->label_->owner_ = to;
        }
        if (from.image_) {
            to->AddImage() = *from.image_;
            to->image_->owner_ = to;
        }
        if (from.button_) {
            to->AddButton() = *from.button_;
            to->button_->owner_ = to;
        }
        if (from.slider_) {
            to->AddSlider() = *from.slider_;
            to->slider_->owner_ = to;
        }
        if (from.sound_) {
            to->AddSound() = *from.sound_;
            to->sound_->owner_ = to;
        }
        if (from.animator_) {
            to->AddAnimator() = *from.animator_;
            to->animator_->owner_ = to;
        }
        copies[&from] = to;
        inOrder.emplace_back(&from, to);
        for (const Object* child : from.children_) copyTree(*child, to);
        return to;
    };
    Object* top = copyTree(original, parent);

    // An object inside the copied tree is swapped for its copy; one outside it, or null, is not in
    // the map and comes back unchanged. So a copied button still reaches a handler object
    // elsewhere on the screen.
    auto mapObject = [&](Object* o) -> Object* {
        auto it = copies.find(o);
        return it == copies.end() ? o : it->second;
    };
    auto mapBindings = [&](std::vector<Binding>& bindings) {
        for (Binding& b : bindings) {
            b.on = b.on != nullptr ? mapObject(b.on) : nullptr;
            b.labelArg = b.labelArg != nullptr ? mapObject(b.labelArg) : nullptr;
        }
    };
    for (auto& [from, to] : inOrder) {
        if (to->button_) {
            mapBindings(to->button_->Bindings());
            if (to->button_->PressSound() != nullptr) to->button_->SetPressSound(mapObject(to->button_->PressSound()));
        }
        if (to->slider_) mapBindings(to->slider_->Bindings());
    }

    // Then the behaviours, whose references may point anywhere in the copy.
    std::vector<std::pair<Behaviour*, Behaviour*>> behaviourCopies;
    // In tree order, so the copies tick and start in the order of their objects.
    for (auto& [from, to] : inOrder) {
        for (const auto& b : from->behaviours_) {
            Behaviour* nb = AddBehaviour(to, b->Class());
            behaviourCopies.emplace_back(b.get(), nb);
        }
    }
    // The same rule for behaviours: one that was not copied is kept as it is.
    auto mapBehaviour = [&](Behaviour* b) -> Behaviour* {
        for (auto& [from, to] : behaviourCopies) {
            if (from == b) return to;
        }
        return b;
    };
    for (auto& [from, to] : behaviourCopies) {
        // Runs only once every new behaviour exists, so that two behaviours in the copy can refer
        // to each other whichever comes first.
        for (const FieldInfo& f : from->Class().fields) {
            if (f.processWide) continue;
            void* src = f.address(from);
            void* dst = f.address(to);
            if (f.kind == FieldKind::BehaviourRef) {
                f.setBehaviour(to, mapBehaviour(f.getBehaviour(from)));
            } else if (IsListKind(f.kind)) {
                std::vector<Object*> objects = ReferencedObjects(f.kind, src);
                for (Object*& o : objects) o = mapObject(o);
                SetReferences(f.kind, dst, objects, nullptr);
            } else if (IsReferenceKind(f.kind)) {
                SetReference(f.kind, dst, mapObject(ReferencedObject(f.kind, src)));
            } else {
                switch (f.kind) {
                    case FieldKind::Int: *static_cast<std::int32_t*>(dst) = *static_cast<std::int32_t*>(src); break;
                    case FieldKind::Float: *static_cast<float*>(dst) = *static_cast<float*>(src); break;
                    case FieldKind::Bool: *static_cast<bool*>(dst) = *static_cast<bool*>(src); break;
                    case FieldKind::String: *static_cast<std::string*>(dst) = *static_cast<std::string*>(src); break;
                    default: break;
                }
            }
        }
        // Only queued here: Start must not run until the fields of every behaviour in the copy are
        // filled, and this loop is still filling them.
        pendingStart_.push_back(to);
    }
    return top;
}

// For an object that already is a list only the fill is replaced, and `row` goes unused. The
// returned reference survives later calls because lists_ holds pointers, so its growth moves no
// list.
RecycledList& Scene::Recycle(Object* list, const Object& row, RecycledList::Fill fill) {
    for (const auto& l : lists_) {
        if (&l->List() == list) {
            l->SetFill(std::move(fill));
            return *l;
        }
    }
    lists_.push_back(std::make_unique<RecycledList>(*this, *list, row, std::move(fill)));
    return *lists_.back();
}

RecycledList* Scene::ListOf(const Object* list) const {
    for (const auto& l : lists_) {
        if (&l->List() == list) return l.get();
    }
    return nullptr;
}

// Does nothing when the order is already right or the count differs; that the objects are the same
// ones is up to the caller. The indices are renumbered because Detach finds an object by its
// index.
void Scene::Reorder(Object* parent, std::vector<Object*> order) {
    if (order.size() != parent->children_.size() || order == parent->children_) return;
    parent->children_ = std::move(order);
    for (std::size_t i = 0; i < parent->children_.size(); ++i) parent->children_[i]->index_ = i;
    ++treeVersion_;
    parent->MarkChanged();
}

void Scene::SyncLists() {
    for (const auto& l : lists_) l->Sync();
    // Taken after the syncs, since binding rows may itself change the tree and raise the stamp. An
    // earlier stamp would make the next Tick sync again for nothing.
    listsStamp_ = PlacementStamp();
}

// Finds the object by its stored index instead of searching, then closes the gap: taking index 1
// out of four children turns 2 and 3 into 1 and 2. parent_ is left set, so the check that the slot
// really holds this object is what makes a second call harmless to the siblings.
void Scene::Detach(Object* object) {
    if (object->parent_ == nullptr) return;
    auto& siblings = object->parent_->children_;
    const std::size_t at = object->index_;
    if (at >= siblings.size() || siblings[at] != object) return;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < siblings.size(); ++i) siblings[i]->index_ = i;
}

// Marks the whole subtree and counts what Compact has to drop: an object with three behaviours,
// one of them ticking, adds 3 to removedListed_ and 1 to removedTicking_. The pointers in the
// lists stay readable because removal takes nothing out of storage_.
void Scene::MarkRemoved(Object* object) {
    object->exists_ = false;
    if (object == focus_) focus_ = nullptr;
    if (!object->template_) {
        for (const auto& b : object->behaviours_) {
            ++removedListed_;
            if (b->Class().ticks) ++removedTicking_;
        }
    }
    if (object->animator_ && !object->template_) NoteAnimated();
    for (Object* child : object->children_) MarkRemoved(child);
}

void Scene::Compact() const {
    // StartAll, FlushAll and Tick go through the lists by position; erasing now would shift
    // entries under them and make them miss some.
    if (walking_ > 0) return;
    const auto gone = [](const Behaviour* b) { return !b->GameObject().Exists(); };
    const auto drop = [&](std::vector<Behaviour*>& list, std::size_t& removed) {
        // The newest go first from the end, one by one; others in one sweep.
        while (removed > 0 && !list.empty() && gone(list.back())) {
            list.pop_back();
            --removed;
        }
        // The count reaching zero ends the work early: if only the last two of a thousand
        // behaviours went, two pops suffice and the rest is not scanned.
        if (removed == 0) return;
        list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
        removed = 0;
    };
    drop(behaviours_, removedListed_);
    drop(ticking_, removedTicking_);
}

// During a walk the list can still hold removed behaviours, so a caller inside one has to check
// Exists itself.
const std::vector<Behaviour*>& Scene::AllBehaviours() const {
    Compact();
    return behaviours_;
}

// Calling it again for a removed object, or for either root, has no effect. Removing a template
// moves the tree version but is no visible change.
void Scene::Destroy(Object* object) {
    if (object == nullptr || !object->exists_ || object == root_ || object == templates_) return;
    const bool visible = !object->template_;
    ++treeVersion_;
    Detach(object);
    MarkRemoved(object);
    // The test is on exists_, so waiting removals of objects further down the removed subtree go
    // too, as do repeated entries for the same object.
    delayed_.erase(
        std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedRemoval& d) { return !d.object->exists_; }),
        delayed_.end());
    if (visible) MarkChanged();
}

void Scene::NoteSounding(Sound* cue) {
    // Each cue is held once; listed twice, it would be advanced twice per frame and run at double
    // speed.
    if (std::find(sounding_.begin(), sounding_.end(), cue) == sounding_.end()) sounding_.push_back(cue);
}

// Time is counted in Tick, after the updates: 0.5 seconds at 0.2 per frame leaves 0.3, then 0.1,
// then falls below zero, so the object goes in the third frame. A delay of zero or less ends in
// the next countdown.
void Scene::DestroyAfter(Object* object, float seconds) {
    if (object == nullptr || !object->exists_) return;
    delayed_.push_back({object, seconds});
}

std::vector<Object*> Scene::FindTagged(std::string_view tag, bool includeHidden) const {
    std::vector<Object*> found;
    ForEachObject([&](Object* o) {
        if (o->tag_ == tag && (includeHidden || o->ActiveInHierarchy())) found.push_back(o);
    });
    return found;
}

Behaviour* Scene::FindBehaviour(std::string_view className) const {
    Compact();
    for (Behaviour* b : behaviours_) {
        // The existence check matters while the lists are being walked, when Compact leaves
        // removed behaviours in place.
        if (b->Class().name == className && b->GameObject().Exists()) return b;
    }
    return nullptr;
}

Object* Scene::FindNamed(std::string_view name) const {
    Object* found = nullptr;
    auto visit = [&](Object* o) {
        if (found == nullptr && o->name_ == name) found = o;
    };
    ForEachObject(visit);
    if (found == nullptr) ForEachBelow(templates_, visit);
    return found;
}

// For "A/B" the first round looks for "A" and leaves "B"; the second finds no slash, takes the
// rest as the name and ends the loop. An empty path gives the starting root. There is no going
// back: of two siblings named "A" only the first is searched, even if just the second holds "B".
Object* Scene::FindPath(std::string_view path, bool templates) const {
    Object* at = templates ? templates_ : root_;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Object* next = nullptr;
        for (Object* c : at->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

void Scene::ForEachBelow(Object* from, const std::function<void(Object*)>& visit) {
    // An explicit stack: a long list is as cheap to walk as a deep one, and
    // no call depth grows with the tree.
    std::vector<Object*> stack(from->children_.rbegin(), from->children_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        visit(o);
        // Pushed in reverse so that the first child is on top: with children A and B, and A1 under
        // A, the visits run A, A1, B. The children are read after the visit, so what a visitor
        // adds below the object is visited as well.
        stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
    }
}

void Scene::ForEachObject(const std::function<void(Object*)>& visit, bool includeTemplates) const {
    ForEachBelow(root_, visit);
    if (includeTemplates) ForEachBelow(templates_, visit);
}

// Without an object in the binding, the first behaviour of that class on the screen is the target.
// A binding whose handler, target or needed label is missing is passed over silently.
void Scene::Invoke(const Binding& binding, Object* control) {
    if (binding.handler == nullptr) return;
    Behaviour* target =
        binding.on != nullptr ? binding.on->FindBehaviour(binding.className) : FindBehaviour(binding.className);
    if (target == nullptr || !target->GameObject().Exists()) return;
    Label* label = nullptr;
    if (binding.handler->arg == ArgKind::Label) {
        // The label comes from the binding's own object if it names one, otherwise from the
        // pressed control.
        const Object* from = binding.labelArg != nullptr ? binding.labelArg : control;
        label = from != nullptr ? from->OwnOrChildLabel() : nullptr;
        if (label == nullptr) return;
    }
    binding.handler->call(*target, binding.intArg, label);
}

// False also for a control that is removed, disabled or hidden; no sound, watcher or handler runs
// then.
bool Scene::Press(Object* control) {
    if (control == nullptr || !control->exists_ || control->button_ == nullptr) return false;
    if (!control->button_->Enabled() || !control->ActiveInHierarchy()) return false;
    if (Object* cue = control->button_->PressSound(); cue != nullptr && cue->Exists()) {
        // A cue still playing is left to finish, so quick presses do not restart it.
        if (!cue->GetSound()->IsPlaying()) cue->GetSound()->Play();
    }
    NoteActivity();
    // A handler may remove the control itself; work from a copy.
    const std::vector<Binding> bindings = control->button_->Bindings();
    for (const Binding& b : bindings) Invoke(b, control);
    return true;
}

void Scene::NoteActivity() {
    for (const auto& watcher : activityWatchers_) watcher();
}

bool Scene::Slide(Object* control, float value) {
    if (control == nullptr || !control->exists_ || control->slider_ == nullptr) return false;
    if (!control->ActiveInHierarchy()) return false;
    // As a slider does, report changes only.
    if (!control->slider_->SetValue(value)) return true;
    const std::vector<Binding> bindings = control->slider_->Bindings();
    for (const Binding& b : bindings) Invoke(b, control);
    return true;
}

void Scene::StartAll() {
    // Copies made before start-up are in behaviours_ already and start in the walk below; left in
    // the queue they would get a second Start in the first Tick.
    pendingStart_.clear();
    Compact();
    // Start-up calls may add behaviours (copies of templates, which start
    // in the next frame) and remove some; walk by position over those there
    // were, and keep the list as it is until the walk ends.
    ++walking_;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->GameObject().Exists()) b->Start();
    }
    --walking_;
    Compact();
}

// A Start may make further copies, which queue up while the batch runs. The loop goes round until
// a batch adds nothing, so those copies are started before this frame's updates too.
void Scene::StartPending() {
    while (!pendingStart_.empty()) {
        const std::vector<Behaviour*> batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Behaviour* b : batch) {
            if (b->GameObject().Exists()) b->Start();
        }
    }
}

void Scene::FlushAll() {
    ++walking_;
    // The count is fixed first, so behaviours added by a Flush are not flushed in this round.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->GameObject().Exists()) b->Flush();
    }
    --walking_;
    Compact();
}

// The order matters: the shape is fitted and new copies are started before any update, clips and
// cues advance after the updates, and the recycled lists come last because they depend on where
// everything ended up.
void Scene::Tick(float seconds) {
    if (!(seconds >= 0)) seconds = 0;  // a host clock going backwards, or NaN
    // A host that was resized without saying so still gets its shape.
    FitScreen();
    StartPending();
    Compact();
    // As in StartAll: behaviours added by a tick get their first one next frame.
    ++walking_;
    const std::size_t count = ticking_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = ticking_[i];
        if (b->GameObject().Exists()) b->Update(seconds);
    }
    --walking_;
    if (animation_) animation_->Advance(*this, seconds);
    // Only cues that sound cost anything: an idle frame walks no tree.
    if (!sounding_.empty()) {
        std::vector<Sound*> still;
        for (Sound* cue : sounding_) {
            // A cue whose object was removed is dropped without advancing.
            if (!cue->Owner()->Exists()) continue;
            cue->Advance(seconds);
            if (cue->IsPlaying()) still.push_back(cue);
        }
        sounding_ = std::move(still);
    }
    if (!delayed_.empty()) {
        // Collected first because Destroy erases from delayed_, which would upset the loop over
        // it. If a parent and its child fall due together, the second call finds the child already
        // gone and returns.
        std::vector<Object*> due;
        for (DelayedRemoval& d : delayed_) {
            d.remaining -= seconds;
            if (d.remaining <= 0) due.push_back(d.object);
        }
        for (Object* o : due) Destroy(o);
    }
    // Whatever moved this frame (a view re-placed, an animation), the lists
    // show rows for what is now in sight; a still frame costs nothing.
    if (!lists_.empty() && PlacementStamp() != listsStamp_) SyncLists();
    Compact();
}

}  // namespace duelboard
