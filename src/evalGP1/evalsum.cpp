// Expanded SUMs: pairs (term, coefficient) whose terms are immediate integers, NAMEs, or PRODs of
// NAMEs raised to immediate exponents.
#include "evalGP1/eval.h"
#include "evalGP1/hostread.h"
#include "modarith/alloc.h"

namespace modp::evalgp {

namespace h = modp::host;

namespace {

// Pair k (0-based) of a SUM or PROD: its first and second word.
inline Word first(const Word* obj, uint32_t k) { return obj[2 * k + 1]; }
inline Word second(const Word* obj, uint32_t k) { return obj[2 * k + 2]; }

}  // namespace

int getsumdegs64s(Word f, const Word* vars, int* degs, int n) {
    if (!h::is(f, h::SUM)) return 0;
    const Word* s = h::object(f);
    for (int i = 0; i < n; ++i) degs[i] = 0;
    const uint32_t terms = h::pair_count(s);
    for (uint32_t k = 0; k < terms; ++k) {
        const Word term = first(s, k);
        if (h::is_immediate(term)) continue;
        if (h::is_name(term)) {
            const int i = h::findindex(term, vars, n);
            if (i == n) return 0;
            if (degs[i] < 1) degs[i] = 1;
        } else if (h::is(term, h::PROD)) {
            const Word* q = h::object(term);
            const uint32_t factors = h::pair_count(q);
            for (uint32_t j = 0; j < factors; ++j) {
                const int i = h::findindex(first(q, j), vars, n);
                if (i == n) return 0;
                // w + 1 <= 2^32 (mod 2^64) admits exactly the words 0 ... 2^32 - 1 and the
                // immediate -1: the immediates -1 ... 2^31 - 1, so the value fits an int.
                const Word w = second(q, j);
                if (w + 1 > (Word{1} << 32)) return -1;
                const int e = static_cast<int>(h::immediate_value(w));
                if (e > degs[i]) degs[i] = e;
            }
        } else {
            return 0;
        }
    }
    return 1;
}

int64_t evalsumall(Word f, const Word* vars, int n, const int64_t* const* T, int64_t p) {
    if (!h::is(f, h::SUM)) return -1;
    const arith::Reducer red(static_cast<u64>(p));
    const Word* s = h::object(f);
    const uint32_t terms = h::pair_count(s);
    i64 r = 0;
    for (uint32_t k = 0; k < terms; ++k) {
        const Word term = first(s, k);
        if (h::is_immediate(term)) {
            r = arith::add64s(r, h::immediate_residue(term, p, red), p);
            continue;
        }
        const Word cw = second(s, k);
        if (!h::is_immediate(cw)) return -2;
        // m stays a residue: each table entry is one, so each step is one product mod p.
        u64 m = static_cast<u64>(h::immediate_residue(cw, p, red));
        if (h::is_name(term)) {
            const int i = h::findindex(term, vars, n);
            if (i == n) return -1;
            m = red.mul(m, static_cast<u64>(T[i][1]));
        } else if (h::is(term, h::PROD)) {
            const Word* q = h::object(term);
            const uint32_t factors = h::pair_count(q);
            for (uint32_t j = 0; j < factors; ++j) {
                const int i = h::findindex(first(q, j), vars, n);
                if (i == n) return -1;
                const i64 e = h::immediate_value(second(q, j));
                if (e < 0) return -1;
                m = red.mul(m, static_cast<u64>(T[i][e]));
            }
        } else {
            return -3;
        }
        r = arith::add64s(r, static_cast<i64>(m), p);
    }
    return r;
}

int64_t evalsumtop(Word f, const Word* vars, const int64_t* alpha, int n, int64_t p) {
    if (!h::is(f, h::SUM)) stop("evalsumall: SUM expected");
    arith::Scratch<int> degs(n);
    const int s = getsumdegs64s(f, vars, degs, n);
    if (s != 1) return s;
    const arith::Reducer red(static_cast<u64>(p));
    const h::PowerTables T(
        n, 0, [&](int i) { return alpha[i]; }, [&](int i) { return int64_t{degs[i]}; }, red);
    return evalsumall(f, vars, n, T.tables(), p);
}

}  // namespace modp::evalgp
