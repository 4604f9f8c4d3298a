// The public headers compile as C (the translation units are built with the suite) and describe
// the reciprocal records as four 64-bit words in the documented order.
#include <gtest/gtest.h>

extern "C" {
int modp_c_header_libhensel2(void);
int modp_c_header_libpolybivar1(void);
int modp_c_header_libgcd8(void);
int modp_c_header_libevalgp1(void);
int modp_c_header_libdetinterp4(void);
int modp_c_header_libvsolve4(void);
}

TEST(PublicHeaders, CompileAsCWithTheRecordLayouts) {
    EXPECT_EQ(modp_c_header_libhensel2(), 1);
    EXPECT_EQ(modp_c_header_libpolybivar1(), 1);
    EXPECT_EQ(modp_c_header_libgcd8(), 1);
    EXPECT_EQ(modp_c_header_libevalgp1(), 1);
    EXPECT_EQ(modp_c_header_libdetinterp4(), 1);
    EXPECT_EQ(modp_c_header_libvsolve4(), 1);
}
