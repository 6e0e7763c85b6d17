#pragma once
// A small binary form for structures that a build makes and a program reads
// back: whole numbers as LEB128 varints, floats that are whole or halves
// (most of a layout's) as a varint too and any other as its four bytes
// (little end first on every machine), texts and lists with their length
// before them. A structure is a list of its members, written and read by one
// function per type (CompactFields<T>::Fields), so the writer and the reader
// cannot disagree about a member's place.
//
// The reader checks every length against the bytes left before it trusts
// it and never reads past the end: a damaged or cut-short input makes it
// fail, and the values read are then the types' zeros, never garbage.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/services.h"

namespace duelboard::compact {

// Twice a float up to this is exact as a whole number of a float's mantissa.
inline constexpr float kWholeUpTo = 16777216.0f;

// The members of a structure, in order: specialised for each type with a
//   template <class Io, class T> static void Fields(Io& io, T& v) { io(v.a, v.b); }
// where T is the type, const when writing.
template <class T> struct CompactFields;

// An enumeration's values from 0 to `kLast`; a value past it is damage.
template <class E> struct CompactEnum;

class Writer {
public:
    const std::string& Bytes() const { return out_; }
    // False once a value could not be written (the caller says which).
    bool ok() const { return ok_; }
    void Fail() { ok_ = false; }

    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            out_.push_back(static_cast<char>((v & 0x7F) | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<char>(v));
    }
    void Raw(std::string_view bytes) { out_.append(bytes); }

    template <class... T> void operator()(const T&... values) { (Put(values), ...); }

    void Put(bool v) { out_.push_back(v ? '\1' : '\0'); }
    void Put(std::int32_t v) {
        // Zigzag, so that small negative numbers stay short.
        const auto u = static_cast<std::uint32_t>(v);
        Varint((u << 1) ^ (v < 0 ? 0xFFFFFFFFu : 0u));
    }
    void Put(std::uint32_t v) { Varint(v); }
    // Twice the value, zigzagged, shifted up one: an even varint. Any other
    // float (a fraction, a large one, -0, infinities, NaN) is the varint 1
    // and its bits.
    void Put(float v) {
        const float twice = v * 2;
        if (std::fabs(twice) < kWholeUpTo && twice == std::trunc(twice) && !(v == 0 && std::signbit(v))) {
            const auto n = static_cast<std::int32_t>(twice);
            const auto u = static_cast<std::uint32_t>(n);
            Varint(static_cast<std::uint64_t>((u << 1) ^ (n < 0 ? 0xFFFFFFFFu : 0u)) << 1);
            return;
        }
        Varint(1);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    void Put(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    void Put(const std::string& s) {
        Varint(s.size());
        out_.append(s);
    }
    void Put(Vec2 v) { (*this)(v.x, v.y); }
    void Put(Vec3 v) { (*this)(v.x, v.y, v.z); }
    void Put(const Rgba& c) { (*this)(c.r, c.g, c.b, c.a); }
    template <class T, std::size_t N> void Put(const T (&values)[N]) {
        for (const T& v : values) Put(v);
    }
    template <class T> void Put(const std::vector<T>& list) {
        Varint(list.size());
        for (const T& v : list) Put(v);
    }
    template <class K, class V> void Put(const std::map<K, V>& map) {
        Varint(map.size());
        for (const auto& [k, v] : map) (*this)(k, v);
    }
    template <class A, class B> void Put(const std::pair<A, B>& pair) { (*this)(pair.first, pair.second); }
    template <class T> void Put(const std::optional<T>& v) {
        Put(v.has_value());
        if (v) Put(*v);
    }
    template <class T> void Put(const T& v) {
        if constexpr (std::is_enum_v<T>) {
            Varint(static_cast<std::uint64_t>(v));
        } else {
            CompactFields<T>::Fields(*this, v);
        }
    }

private:
    std::string out_;
    bool ok_ = true;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool ok() const { return ok_; }
    bool AtEnd() const { return at_ == end_; }
    std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }
    bool Fail() {
        ok_ = false;
        at_ = end_;
        return false;
    }

    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ == end_) return Fail(), 0;
            const auto byte = static_cast<unsigned char>(*at_++);
            v |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return v;
        }
        return Fail(), 0;
    }
    // A count of things still to come, each at least one byte long.
    std::size_t Count() {
        const std::uint64_t n = Varint();
        if (n > Left()) return Fail(), 0;
        return static_cast<std::size_t>(n);
    }
    std::string_view Raw(std::size_t n) {
        if (n > Left()) return Fail(), std::string_view();
        const std::string_view bytes(at_, n);
        at_ += n;
        return bytes;
    }

    template <class... T> void operator()(T&... values) { (Get(values), ...); }

    void Get(bool& v) {
        const std::uint64_t b = Varint();
        if (b > 1) Fail();
        v = b == 1;
    }
    void Get(std::int32_t& v) {
        const std::uint64_t z = Varint();
        if (z > 0xFFFFFFFFu) Fail();
        const auto u = static_cast<std::uint32_t>(z);
        const std::uint32_t bits = (u >> 1) ^ (0u - (u & 1u));
        std::memcpy(&v, &bits, sizeof v);
    }
    void Get(std::uint32_t& v) {
        const std::uint64_t z = Varint();
        if (z > 0xFFFFFFFFu) Fail();
        v = static_cast<std::uint32_t>(z);
    }
    void Get(float& v) {
        const std::uint64_t n = Varint();
        if ((n & 1) == 0) {
            const std::uint64_t z = n >> 1;
            if (z >= 2 * static_cast<std::uint64_t>(kWholeUpTo)) Fail();
            const auto u = static_cast<std::uint32_t>(z);
            const std::uint32_t bits = (u >> 1) ^ (0u - (u & 1u));
            std::int32_t twice = 0;
            std::memcpy(&twice, &bits, sizeof twice);
            v = ok_ ? static_cast<float>(twice) / 2 : 0.0f;
            return;
        }
        if (n != 1) Fail();
        const std::string_view b = Raw(4);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < b.size(); ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) << (8 * i);
        std::memcpy(&v, &bits, sizeof v);
    }
    void Get(double& v) {
        const std::string_view b = Raw(8);
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < b.size(); ++i)
            bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(b[i])) << (8 * i);
        std::memcpy(&v, &bits, sizeof v);
    }
    void Get(std::string& s) {
        const std::size_t n = Count();
        s.assign(Raw(n));
    }
    void Get(Vec2& v) { (*this)(v.x, v.y); }
    void Get(Vec3& v) { (*this)(v.x, v.y, v.z); }
    void Get(Rgba& c) { (*this)(c.r, c.g, c.b, c.a); }
    template <class T, std::size_t N> void Get(T (&values)[N]) {
        for (T& v : values) Get(v);
    }
    template <class T> void Get(std::vector<T>& list) {
        const std::size_t n = Count();
        list.clear();
        list.reserve(n);
        for (std::size_t i = 0; i < n && ok_; ++i) Get(list.emplace_back());
    }
    template <class K, class V> void Get(std::map<K, V>& map) {
        const std::size_t n = Count();
        map.clear();
        for (std::size_t i = 0; i < n && ok_; ++i) {
            std::pair<K, V> entry;
            (*this)(entry.first, entry.second);
            // Keys come sorted and once each, as the writer wrote them.
            if (!map.empty() && !(map.rbegin()->first < entry.first)) Fail();
            map.emplace_hint(map.end(), std::move(entry));
        }
    }
    template <class A, class B> void Get(std::pair<A, B>& pair) { (*this)(pair.first, pair.second); }
    template <class T> void Get(std::optional<T>& v) {
        bool has = false;
        Get(has);
        v.reset();
        if (has && ok_) Get(v.emplace());
    }
    template <class T> void Get(T& v) {
        if constexpr (std::is_enum_v<T>) {
            const std::uint64_t n = Varint();
            if (n > static_cast<std::uint64_t>(CompactEnum<T>::kLast)) Fail();
            v = ok_ ? static_cast<T>(n) : T{};
        } else {
            CompactFields<T>::Fields(*this, v);
        }
    }

private:
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

}  // namespace duelboard::compact
