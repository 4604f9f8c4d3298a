// libdetinterp4's readers of host LISTs and ARRAYs on objects built from the fuzzer's bytes: the
// closed-form Vandermonde products of a LIST of immediates of any sign or of an ARRAY of
// residues, whole or split; the determinants by elimination of the same nodes; and test's
// listing of the words of a LIST, an ARRAY or anything else. Each against naive products of the
// differences, the listing printed word by word, or the message and status 1.
#include <cstdio>
#include <string>

#include "support/fuzz.h"

using namespace modp::fuzz;
using namespace modp::hoststub;

namespace {

using Cheat = int64_t (*)(Word, int, int64_t);
using ByElimination = int64_t (*)(int64_t*, int, const int64_t*, int64_t);
using Listing = void (*)(Word, int);

// prod_{r<s} (z_r - z_s) mod p.
int64_t closed_form(const std::vector<int64_t>& z, int64_t p) {
    int64_t d = 1 % p;
    for (size_t r = 0; r + 1 < z.size(); ++r)
        for (size_t s = r + 1; s < z.size(); ++s) d = mulmod(d, residue(z[r] - z[s], p), p);
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Cheat cheat1 = fn<Cheat>("libdetinterp4", "bbVandermondeMatrixCheat1");
    static const Cheat cheat2 = fn<Cheat>("libdetinterp4", "bbVandermondeMatrixCheat2");
    static const ByElimination elim1 = fn<ByElimination>("libdetinterp4", "VandermondeMatrix1");
    static const ByElimination elim2 = fn<ByElimination>("libdetinterp4", "VandermondeMatrix2");
    static const Listing listing = fn<Listing>("libdetinterp4", "test");
    Bytes in(data, size);
    Arena a;
    const int64_t p = in.prime();
    const int n = static_cast<int>(in.below(13));
    const bool split = in.one_in(2), as_list = in.one_in(2);
    // 2n values for the split routines, n otherwise; a LIST holds immediates of any sign, an
    // ARRAY residues.
    std::vector<int64_t> v(split ? 2 * n : n);
    for (auto& e : v)
        e = as_list ? (in.one_in(3) ? static_cast<int64_t>(in.below(7)) - 3
                                    : static_cast<int64_t>(in.word() >> 2) - (int64_t{1} << 61))
                    : in.residue(p);
    std::vector<Word> elems;
    for (int64_t e : v) elems.push_back(imm(e));
    const Word x = as_list ? a.list(elems) : a.array(v);
    // The nodes: all values, or v_0 .. v_(m-1) and v_(n+m) .. v_(2n-1) with m = n/2.
    std::vector<int64_t> z;
    for (int r = 0; r < n; ++r) z.push_back(residue(v[split && r >= n / 2 ? n + r : r], p));

    const int what = static_cast<int>(in.below(3));
    if (what == 0) {
        const Outcome got =
            run([&](std::vector<int64_t>& w) { w.push_back((split ? cheat2 : cheat1)(x, n, p)); });
        expect_return(got, {closed_form(z, p)});
    } else if (what == 1) {
        // Elimination gives prod_{r<s} (z_s - z_r), the sign of the closed form times
        // (-1)^(n(n-1)/2); VandermondeMatrix1 prints "hi" first.
        std::vector<int64_t> rv(v.size());
        for (size_t i = 0; i < v.size(); ++i) rv[i] = residue(v[i], p);
        const Outcome got = run([&](std::vector<int64_t>& w) {
            std::vector<int64_t> M(static_cast<size_t>(n) * n + 1);
            w.push_back((split ? elim2 : elim1)(M.data(), n, rv.data(), p));
        });
        int64_t want = closed_form(z, p);
        if ((static_cast<int64_t>(n) * (n - 1) / 2) % 2) want = residue(-want, p);
        expect_return(got, {want}, split ? "" : "hi\n");
    } else {
        // test lists the words after the LIST's SEQ header or the ARRAY's first element; a count
        // beyond the object reads what follows it, so the count stays within the object here.
        const bool other = in.one_in(4);
        const Word obj = other ? (in.one_in(2) ? a.seq(elems) : imm(5)) : x;
        const int count = static_cast<int>(in.below(v.size() + 1)) + (as_list ? 1 : 0);
        const Outcome got = run([&](std::vector<int64_t>&) {
            listing(obj, std::min<int>(count, static_cast<int>(v.size()) + (as_list ? 1 : 0)));
        });
        if (other) return expect_stop(got, "x must be a list or array\n"), 0;
        const int shown = std::min<int>(count, static_cast<int>(v.size()) + (as_list ? 1 : 0));
        const Word* w = reinterpret_cast<const Word*>(words(x)[1]);
        std::string want;
        for (int i = 0; i < shown; ++i) {
            char line[48];
            std::snprintf(line, sizeof line, "A%d = %d\n", i, static_cast<int>(static_cast<int32_t>(w[i])));
            want += line;
        }
        expect_return(got, {}, want);
    }
    return 0;
}
