// The one check of an extended GCD's outputs that the classical and the half-GCD tests share.
#pragma once

#include <gtest/gtest.h>

#include "support/ref_poly.h"

namespace modp::test {

// G the monic gcd of A and B; S*A + T*B = G (modulo the other input when only one cofactor is
// wanted); deg S < deg B - deg G and deg T < deg A - deg G, which makes S and T unique, or, when
// one input is a constant multiple of the other, S = 0 and T = 1/lc(B) (the Euclidean loop stops
// after its first division). A null S or T is a cofactor not asked for.
inline void check_bezout(const Poly& A, const Poly& B, const Poly& G, const Poly* S, const Poly* T, int64_t p) {
    ASSERT_EQ(G, ref_gcd(A, B, p));
    const int dG = deg(G);
    const bool multiple = deg(A) == deg(B) && deg(A) == dG;
    const bool bounded = deg(B) > 0 && deg(A) > 0 && !multiple;
    if (S) {
        if (multiple) {
            ASSERT_EQ(*S, Poly());
        } else if (bounded) {
            ASSERT_LT(deg(*S), deg(B) - dG);
        }
    }
    if (T) {
        if (multiple) {
            ASSERT_EQ(ref_mul(*T, Poly{B.back()}, p), Poly{1});
        } else if (bounded) {
            ASSERT_LT(deg(*T), deg(A) - dG);
        }
    }
    if (S && T) {
        ASSERT_EQ(ref_add(ref_mul(*S, A, p), ref_mul(*T, B, p), p), G);
    }
    if (S && !T && deg(B) > 0) {
        ASSERT_EQ(ref_rem(ref_sub(ref_mul(*S, A, p), G, p), B, p), Poly());
    }
    if (T && !S && deg(A) > 0) {
        ASSERT_EQ(ref_rem(ref_sub(ref_mul(*T, B, p), G, p), A, p), Poly());
    }
}

}  // namespace modp::test
