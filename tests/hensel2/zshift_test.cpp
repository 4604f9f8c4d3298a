// The row shift y -> y + b of a block: word for word what altDiv2 gives on a block of that width,
// the substitution itself at random points, and the columns and rows outside the block untouched.
#include "hensel2/zshift.h"

#include <gtest/gtest.h>

#include <vector>

#include "modp/libhensel2.h"
#include "polyalg2/ntt_avx2.h"
#include "support/params.h"
#include "support/ref_poly.h"
#include "support/rng.h"

namespace modp::test {
namespace {

class RowShift : public PerLibrary {};

// The generic additions always, the AVX2 ones where the processor has them.
std::vector<hensel::AddKernel> kernels() {
    if (poly::ntt_avx2::available()) return {hensel::AddKernel::Generic, hensel::AddKernel::Avx2};
    return {hensel::AddKernel::Generic};
}
MODP_FOR_LIBRARIES_EXPORTING(RowShift, "altDiv2");

// Widths on both sides of the strip width (32, 64 and 65 columns split into strips) inside a wider
// stride; small and large primes, entries near p.
TEST_P(RowShift, MatchesAltDiv2AndShifts) {
    Rng rng(0x5b1f7);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{10007}, kP31, kP50, kP62, kP63}) {
        for (int cols : {1, 5, 31, 32, 33, 63, 64, 65, 130}) {
            for (int dy : {0, 1, 2, 7, 33}) {
                SCOPED_TRACE("p=" + std::to_string(p) + " cols=" + std::to_string(cols) +
                             " dy=" + std::to_string(dy));
                const int stride = cols + 3, rows = dy + 2;
                const int64_t b = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
                std::vector<int64_t> P(static_cast<size_t>(stride) * rows);
                for (auto& v : P) v = rng.next() % 4 ? rng.residue(p) : p - 1;
                // The reference: altDiv2 on the block copied out to width cols.
                std::vector<int64_t> Q(static_cast<size_t>(cols) * (dy + 1)),
                    W(32 * static_cast<size_t>(dy + 1));
                for (int r = 0; r <= dy; ++r)
                    for (int c = 0; c < cols; ++c) Q[r * cols + c] = P[r * stride + c];
                MODP_FN(lib(), altDiv2)(Q.data(), cols - 1, dy, b, W.data(), p);
                for (hensel::AddKernel kernel : kernels()) {
                    std::vector<int64_t> S = P;
                    hensel::shift_rows(kernel, S.data(), stride, cols, dy, b, p,
                                       hensel::Reducer(static_cast<uint64_t>(p)));
                    for (int r = 0; r < rows; ++r)
                        for (int c = 0; c < stride; ++c) {
                            const int64_t want = r <= dy && c < cols ? Q[r * cols + c] : P[r * stride + c];
                            ASSERT_EQ(S[r * stride + c], want) << "row " << r << " column " << c;
                        }
                    // Column c of S at y is column c of P at y + b.
                    const int64_t y = rng.residue(p), yb = (static_cast<unsigned __int128>(y) + b) % p;
                    for (int c = 0; c < cols; c += 1 + cols / 4) {
                        Poly before(dy + 1), after(dy + 1);
                        for (int r = 0; r <= dy; ++r)
                            before[r] = P[r * stride + c], after[r] = S[r * stride + c];
                        EXPECT_EQ(ref_eval(after, static_cast<uint64_t>(y), p),
                                  ref_eval(before, static_cast<uint64_t>(yb), p));
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace modp::test
