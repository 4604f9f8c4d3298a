// Scratch allocation. Every array comes from malloc; a failed allocation prints
// "out of memory" and ends the process with status 1, so callers never test the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace modp::arith {

// count elements of elem_size bytes each. A count whose byte size cannot be represented (a
// negative count included) is an allocation that cannot succeed and fails the same way, rather
// than wrapping to a small block.
void* alloc_or_exit(int64_t count, std::size_t elem_size);

inline int64_t* array(int64_t count) { return static_cast<int64_t*>(alloc_or_exit(count, 8)); }
inline int* array32s(int64_t count) { return static_cast<int*>(alloc_or_exit(count, 4)); }
inline int* arrayint(int64_t count) { return array32s(count); }

// Owns one malloc'ed block for the rest of a scope, so that early returns release it too.
template <class T>
class Scratch {
public:
    explicit Scratch(int64_t count) : p_(static_cast<T*>(alloc_or_exit(count, sizeof(T)))) {}
    ~Scratch() { std::free(p_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    T* get() const { return p_; }
    operator T*() const { return p_; }
    T& operator[](int64_t i) const { return p_[i]; }

private:
    T* p_;
};

// Owns one malloc'ed block, or nothing when the block cannot be had: for the fast methods that
// fall back to a method needing no scratch instead of stopping. Test it before use.
template <class T>
class OptionalScratch {
public:
    explicit OptionalScratch(int64_t count) {
        if (count >= 0 && static_cast<uint64_t>(count) <= SIZE_MAX / sizeof(T))
            p_ = static_cast<T*>(std::malloc(count == 0 ? 1 : static_cast<std::size_t>(count) * sizeof(T)));
    }
    ~OptionalScratch() { std::free(p_); }
    OptionalScratch(const OptionalScratch&) = delete;
    OptionalScratch& operator=(const OptionalScratch&) = delete;

    explicit operator bool() const { return p_ != nullptr; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

}  // namespace modp::arith
