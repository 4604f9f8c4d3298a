// Printing, comparison and allocation helpers: texts byte for byte, per library.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>

#include "modp/detail/core_array.h"
#include "modp/detail/core_array32s.h"
#include "modp/detail/core_hensel.h"
#include "modp/detail/core_vecequal.h"
#include "modp/detail/core_vecprint.h"
#include "support/capture.h"
#include "support/params.h"

namespace modp::test {
namespace {

// Compares what the array helpers print, return or allocate with exact expectations. The printing
// tests capture stdout and match the whole text, including the ending, which differs between
// libraries for 64-bit vectors. The allocation tests write to the returned block and release it
// with std::free, since the caller owns it, and then check that impossible sizes stop the program
// with a message.
class VecPrint : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(VecPrint, "vecprint64s");

TEST_P(VecPrint, PrintsWithTheLibrarysEnding) {
    auto print = MODP_FN(lib(), vecprint64s);
    const bool semicolon = GetParam() == "libgcd8" || GetParam() == "libvsolve4";
    const std::string end = semicolon ? "];\n" : "]";
    // The smallest int64_t is written as a subtraction because 9223372036854775808 alone does not
    // fit in a long long.
    const int64_t v[4] = {1, 2, 3, -9223372036854775807LL - 1};
    EXPECT_EQ(capture_stdout([&] { print(v, 3); }), "[1, 2, 3" + end);
    EXPECT_EQ(capture_stdout([&] { print(v + 3, 1); }), "[-9223372036854775808" + end);
    EXPECT_EQ(capture_stdout([&] { print(v, 0); }), "[" + end);
    // A negative count prints the same as an empty vector.
    EXPECT_EQ(capture_stdout([&] { print(v, -4); }), "[" + end);
}

class HenselVec : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HenselVec, "vecprint32s");

TEST_P(HenselVec, Print32AndIntArrays) {
    auto print = MODP_FN(lib(), vecprint32s);
    const int v[3] = {-1, 0, 2147483647};
    EXPECT_EQ(capture_stdout([&] { print(v, 3); }), "[-1, 0, 2147483647];\n");
    EXPECT_EQ(capture_stdout([&] { print(v, 0); }), "[];\n");
    int* a = MODP_FN(lib(), arrayint)(1000);
    ASSERT_NE(a, nullptr);
    // The block holds 1000 ints: its usable size (the requested size under the sanitizers, which
    // also catch a write past it) covers them.
    ASSERT_GE(malloc_usable_size(a), 1000 * sizeof(int));
    for (int i = 0; i < 1000; ++i) a[i] = i;
    std::free(a);
}

class VecEqual : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(VecEqual, "vecequal64s");

TEST_P(VecEqual, ComparesTheFirstNEntries) {
    auto eq = MODP_FN(lib(), vecequal64s);
    // The arrays differ only in the last entry, so a count of 3 must not see the difference and a
    // count of 4 must.
    const int64_t a[4] = {1, 2, 3, 4}, b[4] = {1, 2, 3, 5};
    EXPECT_EQ(eq(a, b, 3), 1);
    EXPECT_EQ(eq(a, b, 4), 0);
    EXPECT_EQ(eq(a, b, 0), 1);
    // With a count of zero or less there is nothing to compare, and the answer is equal.
    EXPECT_EQ(eq(a, b, -1), 1);
}

class Alloc : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Alloc, "array");

TEST_P(Alloc, ArraysAreWritableAndFreedByTheCaller) {
    int64_t* a = MODP_FN(lib(), array)(1 << 16);
    ASSERT_NE(a, nullptr);
    ASSERT_GE(malloc_usable_size(a), (size_t{1} << 16) * sizeof(int64_t));
    for (int i = 0; i < (1 << 16); ++i) a[i] = -i;
    std::free(a);
    int64_t* none = MODP_FN(lib(), array)(0);
    // malloc(0) is allowed to return null, but callers of array can treat null as never being a
    // valid result, even for length 0.
    EXPECT_NE(none, nullptr);
    std::free(none);
}

using AllocDeathTest = Alloc;
MODP_FOR_LIBRARIES_EXPORTING(AllocDeathTest, "array");

TEST_P(AllocDeathTest, ExhaustedMemoryPrintsAndExits) {
    auto arr = MODP_FN(lib(), array);
    // 2^60 words are 2^63 bytes, one more than the largest signed 64-bit size.
    MODP_EXPECT_STOP(arr(int64_t{1} << 60), "out of memory\n$");
    // 2^61 words are 2^64 bytes, a size that would wrap to an empty block if multiplied blindly.
    MODP_EXPECT_STOP(arr(int64_t{1} << 61), "out of memory\n$");
    // A negative count must stop in the same way as one that is too large.
    MODP_EXPECT_STOP(arr(-1), "out of memory\n$");
}

class Alloc32 : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Alloc32, "array32s");

TEST_P(Alloc32, IntArraysAndTheirStop) {
    int* a = MODP_FN(lib(), array32s)(100);
    ASSERT_NE(a, nullptr);
    ASSERT_GE(malloc_usable_size(a), 100 * sizeof(int));
    a[99] = 7;
    std::free(a);
    // 2^62 ints of 4 bytes are 2^64 bytes, which would wrap to 0 in a 64-bit size.
    MODP_EXPECT_STOP(MODP_FN(lib(), array32s)(int64_t{1} << 62), "out of memory\n$");
}

}  // namespace
}  // namespace modp::test
