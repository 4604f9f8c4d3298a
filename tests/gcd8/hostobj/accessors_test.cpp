// The host-object accessors, in every library that carries them, on objects of the stand-in.
#include <gtest/gtest.h>

#include "hoststub.h"
#include "modp/detail/host_access.h"
#include "modp/detail/host_bigint.h"
#include "modp/detail/host_find.h"
#include "support/params.h"

namespace modp::test {
namespace {

using namespace modp::hoststub;

class HostHeaders : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HostHeaders, "ID");

TEST_P(HostHeaders, IdAndLengthReadTheHeader) {
    auto id = MODP_FN(lib(), ID);
    auto len = MODP_FN(lib(), LENGTH);
    Arena a;
    Word x = a.name("x");
    struct Case {
        Word obj;
        int id, length;
    };
    // Lengths count the header. The POLY x^2+1 has header, variables and two pairs, which makes 6;
    // the integer has three limbs starting at word 3, also 6.
    const Case cases[] = {
        {x, kName, 2},
        {a.name("x", kName2), kName2, 2},
        {a.seq({x, x, x}), kSeq, 4},
        {a.list({x}), kList, 2},
        {a.prod({{x, 3}}), kProd, 3},
        {a.sum_of({{x, imm(1)}, {imm(2), imm(1)}}), kSum, 5},
        {a.poly("x^2+1", std::vector<Word>{x}).obj, kPoly, 6},
        {a.big(true, std::vector<uint64_t>{1, 2, 3}), kBigNeg, 6},
        {a.array({1, 2}), kArray, 2},
        // Only bits 32..37 are the type and bits 0..31 the length; higher bits are not read.
        {a.object_with_length(kSum | 0x40, 0xFFFFFFFFu, {}), kSum, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(id(c.obj), c.id);
        EXPECT_EQ(len(c.obj), c.length);
    }
    Word odd = a.object(kSeq, {});
    // Sets bits 38 to 45, directly above the type field, so a reader that fails to mask them would
    // return another type.
    const_cast<Word*>(words(odd))[0] |= Word{0xFF} << 38;
    EXPECT_EQ(id(odd), kSeq);
}

class HostFind : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HostFind, "findindex");

TEST_P(HostFind, IsPolyAndFindIndex) {
    auto ispoly = MODP_FN(lib(), ISPOLY);
    auto find = MODP_FN(lib(), findindex);
    Arena a;
    Word x = a.name("x"), y = a.name("y"), z = a.name("z");
    EXPECT_EQ(ispoly(a.poly("x", std::vector<Word>{x}).obj), 1);
    EXPECT_EQ(ispoly(a.sum("x+1").obj), 0);
    EXPECT_EQ(ispoly(x), 0);
    Word s = a.seq({y, x, y});
    // Skips the header, so positions count from 0 at the first element.
    const Word* el = words(s) + 1;
    // y stands at positions 0 and 2, and the first match counts. A miss gives the number of
    // elements searched, as for z below.
    EXPECT_EQ(find(y, el, 3), 0);
    EXPECT_EQ(find(x, el, 3), 1);
    EXPECT_EQ(find(z, el, 3), 3);
    EXPECT_EQ(find(x, el, 1), 1);  // not among the first one
    // An empty range also gives its count, so a result means a hit only when it is less than the
    // count.
    EXPECT_EQ(find(x, el, 0), 0);
    EXPECT_EQ(find(imm(5), el, 3), 3);
}

class HostBig : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HostBig, "GMPint");

TEST_P(HostBig, LimbCountAndLimbs) {
    auto size = MODP_FN(lib(), GMPsize);
    auto limbs = MODP_FN(lib(), GMPint);
    Arena a;
    // The zero limb in the middle makes a count that stops at a zero come out wrong, and the top
    // limb has all its bits set.
    const uint64_t l[] = {7, 0, ~uint64_t{0}};
    for (bool neg : {false, true}) {
        Word b = a.big(neg, l);
        EXPECT_EQ(size(b), 3);
        // Compares addresses: the result points into the object itself, at word 3 for either sign.
        EXPECT_EQ(limbs(b), words(b) + 3);
        EXPECT_EQ(limbs(b)[2], ~uint64_t{0});
    }
    EXPECT_EQ(size(a.big(false, {})), 0);
}

}  // namespace
}  // namespace modp::test
