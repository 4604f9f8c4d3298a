// All six libraries loaded into one process with RTLD_GLOBAL, as a host may do: each still
// behaves as its own. Its print ending stays its own, and its generator globals are its own,
// so a write to one library's seed or mult changes no other library's rand64s.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "modp/libgcd8.h"
#include "support/capture.h"
#include "support/loader.h"

namespace modp::test {
namespace {

class GlobalLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const auto& name : all_libraries())
            libs().push_back(std::make_unique<Library>(name, RTLD_NOW | RTLD_GLOBAL));
    }
    static std::vector<std::unique_ptr<Library>>& libs() {
        static std::vector<std::unique_ptr<Library>> v;
        return v;
    }
    static const Library& lib(const std::string& name) {
        for (auto& l : libs())
            if (l->name() == name) return *l;
        ADD_FAILURE() << "unknown library " << name;
        return *libs().front();
    }
};

TEST_F(GlobalLoad, EachLibraryKeepsItsOwnPrintEnding) {
    const int64_t v[3] = {1, 2, 3};
    const std::pair<const char*, const char*> expected[] = {{"libhensel2", "[1, 2, 3]"},
                                                           {"libpolybivar1", "[1, 2, 3]"},
                                                           {"libdetinterp4", "[1, 2, 3]"},
                                                           {"libgcd8", "[1, 2, 3];\n"},
                                                           {"libvsolve4", "[1, 2, 3];\n"}};
    for (const auto& [name, text] : expected) {
        auto print = MODP_FN(lib(name), vecprint64s);
        EXPECT_EQ(capture_stdout([&] { print(v, 3); }), text) << name;
    }
}

TEST_F(GlobalLoad, EachLibraryDrawsFromItsOwnGenerator) {
    const auto with_generator = libraries_exporting("rand64s");
    ASSERT_EQ(with_generator.size(), 4u);
    // Give every library a state of its own: the first one the reset state, the others zero.
    for (const auto& name : with_generator) {
        *lib(name).data<uint64_t>("seed") = 0;
        *lib(name).data<uint64_t>("mult") = 0;
    }
    const auto& first = lib(with_generator[0]);
    *first.data<uint64_t>("seed") = 1;
    *first.data<uint64_t>("mult") = 6364136223846793003ULL;

    for (size_t i = 1; i < with_generator.size(); ++i) {
        auto rnd = MODP_FN(lib(with_generator[i]), rand64s);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(rnd(1000003), 0) << with_generator[i] << " drew from another state";
        EXPECT_EQ(*lib(with_generator[i]).data<uint64_t>("seed"), 0u);
    }
    // The first library's own state advanced only through its own calls.
    auto rnd0 = MODP_FN(first, rand64s);
    EXPECT_EQ(*first.data<uint64_t>("seed"), 1u);
    rnd0(1000003);
    EXPECT_EQ(*first.data<uint64_t>("seed"), 6364136223846793003ULL * 6364136223846793003ULL);
    for (size_t i = 1; i < with_generator.size(); ++i)
        EXPECT_EQ(*lib(with_generator[i]).data<uint64_t>("seed"), 0u) << with_generator[i];
}

TEST_F(GlobalLoad, SameNamedDataObjectsAreDistinct) {
    std::set<void*> addresses;
    for (auto& l : libs()) addresses.insert(l->sym("__int128zero"));
    EXPECT_EQ(addresses.size(), all_libraries().size());
}

}  // namespace
}  // namespace modp::test
