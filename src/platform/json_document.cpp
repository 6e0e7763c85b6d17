/*
 * Turns JSON text into flat buffers of nodes, child indices and characters, and reads them back
 * through handles made of a document pointer and an index. Parse drives nlohmann's SAX parser,
 * whose events reach the builder in text order: a value becomes a node at once, while a
 * container's child list is written when it ends. Lookups depend on what the builder leaves, an
 * object's child run sorted by key without repeats. A handle that names no node reads as null, so
 * even a missing member can be looked into further.
 */
#include "platform/json_document.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include <nlohmann/json.hpp>

namespace duelboard {

using nlohmann::json;

namespace {

// Both limits only choose between two ways to the same result, so changing them moves speed alone:
// keys are unique by the time they are searched, and both sorts are stable.
constexpr std::ptrdiff_t kScanUpTo = 12;    // members of an object looked up by a scan
constexpr std::ptrdiff_t kInsertUpTo = 16;  // members of an object sorted by insertion

}  // namespace

// Receives nlohmann's parse of the text. Each value becomes a node as it
// starts; a container's children wait in `pending` until it ends, and then
// go to the document in one run, an object's sorted by key with only the
// last of a repeated key kept.
struct JsonDocumentBuilder {
    using Node = JsonDocument::Node;
    using Type = JsonDocument::Type;

    JsonDocument& doc;
    std::vector<std::uint32_t> open;     // the containers not yet ended, innermost last
    std::vector<std::size_t> marks;      // where each open container's children start in `pending`
    std::vector<std::uint32_t> pending;  // their children so far
    // The last key read, as a run in chars_. The value that follows takes it in Add, before a
    // nested object can overwrite it.
    std::uint32_t keyAt = 0, keySize = 0;

    bool Fits(std::size_t n) const { return n <= std::numeric_limits<std::uint32_t>::max(); }

    // Testing the size after the addition keeps the highest index at 2^32 - 2, so no node gets
    // kNone's 2^32 - 1.
    bool Add(Node node) {
        if (!Fits(doc.nodes_.size() + 1)) return false;
        const auto at = static_cast<std::uint32_t>(doc.nodes_.size());
        if (!open.empty()) {
            if (doc.nodes_[open.back()].type == Type::Object) {
                node.keyAt = keyAt;
                node.keySize = keySize;
            }
            pending.push_back(at);
        }
        doc.nodes_.push_back(node);
        return true;
    }
    bool Chars(const std::string& s, std::uint32_t* at, std::uint32_t* size) {
        if (!Fits(doc.chars_.size() + s.size())) return false;
        *at = static_cast<std::uint32_t>(doc.chars_.size());
        *size = static_cast<std::uint32_t>(s.size());
        doc.chars_ += s;
        return true;
    }
    // The container is added while its parent is still innermost, so it lands among the parent's
    // children. The mark is taken after that and so leaves the container out of its own run.
    bool Start(Type type) {
        Node node;
        node.type = type;
        const auto at = static_cast<std::uint32_t>(doc.nodes_.size());
        if (!Add(node)) return false;
        open.push_back(at);
        marks.push_back(pending.size());
        return true;
    }
    // For [1,[2,3],4] the outer array is node 0, its elements are 1, 2 and 5, and the inner
    // array's are 3 and 4. When the inner array ends, pending is 1,2,3,4 with mark 2, so children_
    // gets 3,4 and pending shrinks to 1,2. The outer end then appends 1,2,5, which gives it first
    // 2 and count 3.
    bool End() {
        Node& node = doc.nodes_[open.back()];
        const auto from = pending.begin() + static_cast<std::ptrdiff_t>(marks.back());
        auto to = pending.end();
        if (node.type == Type::Object) {
            auto byKey = [this](std::uint32_t a, std::uint32_t b) { return doc.Key(a) < doc.Key(b); };
            if (to - from <= kInsertUpTo) {
                // A few members: an insertion sort, stable and without the
                // buffer stable_sort takes.
                for (auto it = from + 1; it < to; ++it) {
                    // The strict comparison does not swap equal keys, so they stay in written
                    // order, which the pass below depends on.
                    for (auto at = it; at != from && byKey(*at, *(at - 1)); --at) std::iter_swap(at, at - 1);
                }
            } else {
                std::stable_sort(from, to, byKey);
            }
            // Of equal keys the last written is the one nlohmann keeps.
            auto kept = from;
            // {"b":1,"a":2,"b":3} sorts to a:2, b:1, b:3; b:1 is skipped because its neighbour has
            // the same key, which leaves count 2. The skipped node stays in nodes_ with no parent
            // listing it.
            for (auto it = from; it != to; ++it) {
                if (it + 1 != to && doc.Key(*it) == doc.Key(*(it + 1))) continue;
                *kept++ = *it;
            }
            to = kept;
        }
        if (!Fits(doc.children_.size() + static_cast<std::size_t>(to - from))) return false;
        node.first = static_cast<std::uint32_t>(doc.children_.size());
        node.count = static_cast<std::uint32_t>(to - from);
        doc.children_.insert(doc.children_.end(), from, to);
        pending.resize(marks.back());
        marks.pop_back();
        open.pop_back();
        return true;
    }

    // nlohmann's SAX interface.
    bool null() { return Add(Node{}); }
    bool boolean(bool value) {
        Node node;
        node.type = Type::Boolean;
        node.boolean = value;
        return Add(node);
    }
    bool number_integer(json::number_integer_t value) {
        Node node;
        node.type = Type::Integer;
        node.integer = value;
        return Add(node);
    }
    // nlohmann sends whole numbers without a minus sign here and negative ones to number_integer;
    // those too large for 64 bits arrive in number_float.
    bool number_unsigned(json::number_unsigned_t value) {
        Node node;
        node.type = Type::Unsigned;
        node.whole = value;
        return Add(node);
    }
    bool number_float(json::number_float_t value, const json::string_t&) {
        Node node;
        node.type = Type::Float;
        node.number = value;
        return Add(node);
    }
    bool string(json::string_t& value) {
        Node node;
        node.type = Type::String;
        return Chars(value, &node.first, &node.count) && Add(node);
    }
    bool binary(json::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return Start(Type::Object); }
    bool key(json::string_t& value) { return Chars(value, &keyAt, &keySize); }
    bool end_object() { return End(); }
    bool start_array(std::size_t) { return Start(Type::Array); }
    bool end_array() { return End(); }
    // The handler decides what an error does: false ends the parse and becomes sax_parse's result,
    // with no exception thrown.
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }
};

bool JsonDocument::Parse(const std::string& text) {
    nodes_.clear();
    children_.clear();
    chars_.clear();
    // A layout holds a value every dozen bytes or so, and about half its
    // bytes are texts and keys: one allocation each, most of the time.
    nodes_.reserve(text.size() / 12 + 1);
    children_.reserve(text.size() / 12 + 1);
    chars_.reserve(text.size() / 2);
    JsonDocumentBuilder builder{*this, {}, {}, {}};
    if (json::sax_parse(text, &builder) && nodes_.size() > 0) return true;
    // A failed parse can leave containers half built; clearing everything makes Root a null value
    // again.
    nodes_.clear();
    children_.clear();
    chars_.clear();
    return false;
}

JsonValue JsonDocument::Root() const { return {this, nodes_.empty() ? JsonValue::kNone : 0}; }

std::size_t JsonValue::size() const {
    if (is_null()) return 0;
    if (is_array() || is_object()) return doc_->nodes_[at_].count;
    return 1;
}

const std::uint32_t* JsonValue::Find(std::string_view key) const {
    if (!is_object()) return nullptr;
    const std::uint32_t* first = FirstChild();
    const std::uint32_t* last = EndChild();
    // Most objects of a layout hold a handful of members: a scan that
    // compares lengths first beats the search's string comparisons there.
    if (last - first <= kScanUpTo) {
        for (const std::uint32_t* at = first; at != last; ++at) {
            if (doc_->Key(*at) == key) return at;
        }
        return nullptr;
    }
    // The search needs the run in the same string_view order that End sorts by. It finds the first
    // key not below the wanted one, which may be a different key, hence the equality test after
    // it.
    const std::uint32_t* at =
        std::lower_bound(first, last, key, [this](std::uint32_t n, std::string_view k) { return doc_->Key(n) < k; });
    return at != last && doc_->Key(*at) == key ? at : nullptr;
}

bool JsonValue::contains(std::string_view key) const { return Find(key) != nullptr; }

JsonValue JsonValue::operator[](std::string_view key) const {
    const std::uint32_t* at = Find(key);
    return {doc_, at != nullptr ? *at : kNone};
}

JsonValue JsonValue::operator[](std::size_t i) const {
    if (!is_array() || i >= size()) return {doc_, kNone};
    return {doc_, FirstChild()[i]};
}

template <> bool JsonValue::get<bool>() const { return is_boolean() && doc_->nodes_[at_].boolean; }

template <> std::string JsonValue::get<std::string>() const {
    if (!is_string()) return {};
    const auto& node = doc_->nodes_[at_];
    return std::string(doc_->Chars(node.first, node.count));
}

template <> double JsonValue::get<double>() const {
    switch (Kind()) {
        case Type::Integer: return static_cast<double>(doc_->nodes_[at_].integer);
        case Type::Unsigned: return static_cast<double>(doc_->nodes_[at_].whole);
        case Type::Float: return doc_->nodes_[at_].number;
        default: return 0;
    }
}

template <> std::int64_t JsonValue::get<std::int64_t>() const {
    switch (Kind()) {
        case Type::Integer: return doc_->nodes_[at_].integer;
        // 2^64 - 1 comes out as -1 here, and -1 as 2^64 - 1 in the unsigned version below.
        // WholeNumberIn avoids both by asking for the kind first and checking the range.
        case Type::Unsigned: return static_cast<std::int64_t>(doc_->nodes_[at_].whole);
        default: return 0;
    }
}

template <> std::uint64_t JsonValue::get<std::uint64_t>() const {
    switch (Kind()) {
        case Type::Integer: return static_cast<std::uint64_t>(doc_->nodes_[at_].integer);
        case Type::Unsigned: return doc_->nodes_[at_].whole;
        default: return 0;
    }
}

JsonValue JsonValue::Iterator::operator*() const { return {doc_, *at_}; }
JsonValue::Iterator JsonValue::begin() const { return {doc_, FirstChild()}; }
JsonValue::Iterator JsonValue::end() const { return {doc_, EndChild()}; }

JsonMember JsonMembers::Iterator::operator*() const { return {doc_->Key(*at_), JsonValue(doc_, *at_)}; }

JsonMembers JsonValue::items() const {
    // Two equal ends make a loop over a value of another type run zero times, which the layout
    // reader's loops over its sections count on.
    if (!is_object()) return {doc_, nullptr, nullptr};
    return {doc_, FirstChild(), EndChild()};
}

json JsonValue::ToJson() const {
    json root;
    struct Copy {
        JsonValue from;
        json* to;
    };
    std::vector<Copy> todo{{*this, &root}};
    while (!todo.empty()) {
        const Copy c = todo.back();
        todo.pop_back();
        // This also catches a handle without a document, before doc_ is followed.
        if (c.from.is_null()) {
            *c.to = nullptr;
            continue;
        }
        const JsonDocument::Node& node = c.from.doc_->nodes_[c.from.at_];
        switch (c.from.Kind()) {
            case Type::Null: break;
            case Type::Boolean: *c.to = node.boolean; break;
            case Type::Integer: *c.to = node.integer; break;
            case Type::Unsigned: *c.to = node.whole; break;
            case Type::Float: *c.to = node.number; break;
            case Type::String: *c.to = c.from.get<std::string>(); break;
            case Type::Array: {
                *c.to = json::array();
                auto& elements = c.to->get_ref<json::array_t&>();
                elements.resize(node.count);
                // The elements stay where they are: the array is not resized again.
                std::size_t i = 0;
                for (JsonValue element : c.from) todo.push_back({element, &elements[i++]});
                break;
            }
            case Type::Object: {
                *c.to = json::object();
                for (const auto& [key, value] : c.from.items()) todo.push_back({value, &(*c.to)[std::string(key)]});
                break;
            }
        }
    }
    return root;
}

}  // namespace duelboard
