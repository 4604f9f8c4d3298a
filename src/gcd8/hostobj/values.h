// Values read from host objects, shared by the three libraries that read them: the residue of an
// immediate integer, and the per-variable power tables of a point.
#pragma once

#include "gcd8/hostobj/layout.h"
#include "modarith/alloc.h"
#include "modarith/reciprocal.h"

namespace modp::host {

using arith::i64;
using arith::u64;

// The residue in [0, p) of the immediate integer w: the truncating remainder of its value v
// (|v| <= 2^62), plus p when negative. The remainder comes from the reciprocal step, whose high
// word 0 is below p.
inline i64 immediate_residue(Word w, i64 p, const arith::Reducer& red) {
    return arith::residue_of(immediate_value(w), p, red);
}

// Power tables of n values in one buffer: table i holds a_i^0, a_i^1, ..., a_i^(d_i), each entry
// the previous one times a_i, in the order of i. The tables are indexed from `origin` (0, or 1 for
// the 1-based tables of a SEQ's positions; below it the pointers are null). A degree of -1 gives
// an empty table. Every entry is a residue when every a_i is, so each step is one product mod p.
class PowerTables {
public:
    // value(i) and degree(i) for i = origin, ..., origin + n - 1; degrees in -1 .. 2^62. A total
    // beyond int64 is an allocation that cannot succeed: "out of memory" and exit(1), as for any
    // buffer that cannot be allocated.
    template <class Value, class Degree>
    PowerTables(int n, int origin, Value value, Degree degree, const arith::Reducer& red)
        : buf_(total_words(n, origin, degree)),
          heap_(int64_t{n} + origin > kInline
                    ? static_cast<const i64**>(arith::alloc_or_exit(int64_t{n} + origin, sizeof(const i64*)))
                    : nullptr),
          T_(heap_ ? heap_ : inline_) {
        for (int i = 0; i < origin; ++i) T_[i] = nullptr;
        i64* next = buf_.get();
        for (int i = origin; i < n + origin; ++i) {
            T_[i] = next;
            const int64_t d = degree(i);
            if (d < 0) continue;
            const u64 as = red.shifted(static_cast<u64>(value(i)));
            next[0] = 1;
            for (int64_t e = 1; e <= d; ++e) next[e] = static_cast<i64>(red.mul_shifted(next[e - 1], as));
            next += d + 1;
        }
    }

    ~PowerTables() { std::free(heap_); }
    PowerTables(const PowerTables&) = delete;
    PowerTables& operator=(const PowerTables&) = delete;

    const i64* operator[](int i) const { return T_[i]; }
    const i64* const* tables() const { return T_; }

private:
    template <class Degree>
    static int64_t total_words(int n, int origin, Degree degree) {
        unsigned __int128 total = 0;
        for (int i = origin; i < n + origin; ++i) total += static_cast<unsigned __int128>(degree(i) + 1);
        return total > static_cast<unsigned __int128>(INT64_MAX) ? -1 : static_cast<int64_t>(total);
    }
    // The table addresses of the usual variable counts stay inside the object.
    static constexpr int kInline = 34;
    arith::Scratch<i64> buf_;
    const i64* inline_[kInline];
    const i64** heap_;
    const i64** T_;
};

}  // namespace modp::host
