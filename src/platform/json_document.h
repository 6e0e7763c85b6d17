#pragma once
// A JSON text read once into one flat array of values, for files that are
// read into structures of their own (the layout): no node of a tree is
// allocated, the bytes of every text sit in one buffer, and lookups are a
// search of a sorted list of members instead of a map.
//
// What it accepts and how it reads are nlohmann::json's: the text goes
// through nlohmann's own parser (its SAX interface), numbers keep their
// kind (whole, whole and not negative, with a fraction), an object's
// members come in the order of their keys, and of a key written twice the
// last value counts. JsonValue offers the part of nlohmann::json's reading
// interface that the layout's readers use, by the same names, so that one
// reader serves both.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace duelboard {

class JsonDocument;
class JsonMembers;

// One value of a document; a small handle, valid while its document lives.
class JsonValue {
public:
    JsonValue() = default;  // a null value of no document
    bool is_null() const { return Kind() == Type::Null; }
    bool is_boolean() const { return Kind() == Type::Boolean; }
    bool is_number() const { return is_number_integer() || Kind() == Type::Float; }
    bool is_number_integer() const { return Kind() == Type::Integer || Kind() == Type::Unsigned; }
    bool is_number_unsigned() const { return Kind() == Type::Unsigned; }
    bool is_string() const { return Kind() == Type::String; }
    bool is_array() const { return Kind() == Type::Array; }
    bool is_object() const { return Kind() == Type::Object; }

    // Members of an object or elements of an array; 0 for null and 1 for any
    // other value, as nlohmann::json counts.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    bool contains(std::string_view key) const;
    // The member of that key; a null value where there is none.
    JsonValue operator[](std::string_view key) const;
    // The element at i of an array; a null value past its end.
    JsonValue operator[](std::size_t i) const;

    // The value as a bool, std::string, double, std::int64_t or
    // std::uint64_t; a number of one kind converts to the others as
    // nlohmann::json converts it. A value of another type gives the type's
    // zero (nlohmann would throw), so read a value only after checking it.
    template <class T> T get() const;

    // The elements of an array or the values of an object.
    class Iterator {
    public:
        JsonValue operator*() const;
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        friend class JsonValue;
        Iterator(const JsonDocument* doc, const std::uint32_t* at) : doc_(doc), at_(at) {}
        const JsonDocument* doc_;
        const std::uint32_t* at_;
    };
    Iterator begin() const;
    Iterator end() const;

    // An object's members by key, for `for (const auto& [key, value] : v.items())`.
    JsonMembers items() const;

    // The value as an nlohmann tree of its own, for the small parts that are
    // kept as JSON (a behaviour's fields) or read by code written for it.
    // However deep the value nests, the copy does not recurse.
    nlohmann::json ToJson() const;

private:
    friend class JsonDocument;
    friend class JsonMembers;
    enum class Type : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;  // the index of no value: a null one
    JsonValue(const JsonDocument* doc, std::uint32_t at) : doc_(doc), at_(at) {}
    Type Kind() const;
    const std::uint32_t* Find(std::string_view key) const;  // the member's index in children_, or null
    // The indices of its children: elements, or members by key.
    const std::uint32_t* FirstChild() const;
    const std::uint32_t* EndChild() const;

    const JsonDocument* doc_ = nullptr;
    std::uint32_t at_ = 0;
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

class JsonMembers {
public:
    class Iterator {
    public:
        JsonMember operator*() const;
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        friend class JsonMembers;
        Iterator(const JsonDocument* doc, const std::uint32_t* at) : doc_(doc), at_(at) {}
        const JsonDocument* doc_;
        const std::uint32_t* at_;
    };
    Iterator begin() const { return {doc_, first_}; }
    Iterator end() const { return {doc_, last_}; }

private:
    friend class JsonValue;
    JsonMembers(const JsonDocument* doc, const std::uint32_t* first, const std::uint32_t* last)
        : doc_(doc), first_(first), last_(last) {}
    const JsonDocument* doc_;
    const std::uint32_t* first_;
    const std::uint32_t* last_;
};

class JsonDocument {
public:
    // Reads `text`; false when it is not valid JSON, as nlohmann::json::parse
    // would find. A text too large for the document's 32-bit indices (over
    // 4 GiB) is refused too.
    bool Parse(const std::string& text);
    // The outermost value; a null value before a successful Parse.
    JsonValue Root() const;

private:
    friend class JsonValue;
    friend class JsonMembers;
    friend struct JsonDocumentBuilder;
    using Type = JsonValue::Type;

    struct Node {
        Type type = Type::Null;
        bool boolean = false;
        std::uint32_t keyAt = 0, keySize = 0;  // its key, when it is a member of an object
        std::uint32_t first = 0, count = 0;    // a text's bytes in chars_, or the children in children_
        union {
            std::int64_t integer;
            std::uint64_t whole;
            double number = 0;
        };
    };

    std::string_view Chars(std::uint32_t at, std::uint32_t size) const { return {chars_.data() + at, size}; }
    std::string_view Key(std::uint32_t node) const { return Chars(nodes_[node].keyAt, nodes_[node].keySize); }

    std::vector<Node> nodes_;              // in the order of the text, a container before what it holds
    std::vector<std::uint32_t> children_;  // each container's children in one run
    std::string chars_;                    // every text and key
};

// On every lookup: inline.
inline JsonValue::Type JsonValue::Kind() const {
    return doc_ != nullptr && at_ < doc_->nodes_.size() ? doc_->nodes_[at_].type : Type::Null;
}

inline const std::uint32_t* JsonValue::FirstChild() const {
    const Type type = Kind();
    if (type != Type::Array && type != Type::Object) return nullptr;
    return doc_->children_.data() + doc_->nodes_[at_].first;
}

inline const std::uint32_t* JsonValue::EndChild() const {
    const std::uint32_t* first = FirstChild();
    return first == nullptr ? nullptr : first + doc_->nodes_[at_].count;
}

template <> bool JsonValue::get<bool>() const;
template <> std::string JsonValue::get<std::string>() const;
template <> double JsonValue::get<double>() const;
template <> std::int64_t JsonValue::get<std::int64_t>() const;
template <> std::uint64_t JsonValue::get<std::uint64_t>() const;

}  // namespace duelboard
