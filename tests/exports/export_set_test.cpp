// Each built library exports exactly the names its version script lists: no more (no C++
// symbol, no local helper), and no fewer once a routine has landed. Data objects have the sizes
// the interface fixes, and a library needs nothing at run time but the C and C++ runtimes.
#include <elf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/elf_symbols.h"
#include "support/loader.h"

namespace modp::test {
namespace {

// The exported objects and their sizes in bytes; every other listed name is a function.
const std::map<std::string, uint64_t>& data_objects() {
    static const std::map<std::string, uint64_t> m = {{"seed", 8},         {"mult", 8},
                                                      {"__int128zero", 4}, {"__int128junk", 4},
                                                      {"CNTR", 8},         {"assert_UINT64_size", 1}};
    return m;
}

class ExportSet : public ::testing::TestWithParam<std::string> {};

TEST_P(ExportSet, ExportsExactlyTheListedNames) {
    const std::string lib = GetParam();
    std::string error;
    auto symbols = read_dynamic_symbols(library_path(lib), &error);
    ASSERT_FALSE(symbols.empty()) << error;
    const auto& listed = listed_names(lib);
    ASSERT_FALSE(listed.empty()) << "no version script for " << lib;

    std::set<std::string> defined;
    for (const auto& s : symbols) {
        if (!s.defined || s.bind == STB_LOCAL || s.visibility != STV_DEFAULT) continue;
        defined.insert(s.name);
        EXPECT_TRUE(listed.count(s.name))
            << lib << " exports " << s.name << ", which its script does not list";
        auto d = data_objects().find(s.name);
        if (d != data_objects().end()) {
            EXPECT_EQ(s.type, unsigned(STT_OBJECT)) << lib << ": " << s.name << " is not a data object";
            EXPECT_EQ(s.size, d->second) << lib << ": size of " << s.name;
        } else if (listed.count(s.name)) {
            EXPECT_EQ(s.type, unsigned(STT_FUNC)) << lib << ": " << s.name << " is not a function";
        }
    }

    std::vector<std::string> not_yet;
    for (const auto& name : listed) {
        // "lib:name" keeps a name pending in that library alone, for a name that several
        // libraries export as routines of their own that land at different times.
        const bool pending = is_pending(lib, name);
        if (defined.count(name)) {
            EXPECT_FALSE(pending) << lib << " defines " << name << ": delete it from src/exports/pending.txt";
        } else if (pending) {
            not_yet.push_back(name);
        } else {
            ADD_FAILURE() << lib << " does not export " << name << ", which its script lists";
        }
    }
    if (!not_yet.empty()) {
        std::string msg = lib + ": " + std::to_string(not_yet.size()) + " listed names not built yet:";
        for (const auto& n : not_yet) msg += " " + n;
        std::cout << msg << "\n";
    }
}

TEST_P(ExportSet, NeedsOnlyTheCAndCxxRuntimes) {
    const std::string lib = GetParam();
    std::string error;
    static const std::set<std::string> runtimes = {"libc.so.6",           "libm.so.6",    "libstdc++.so.6",
                                                   "libgcc_s.so.1",       "libasan.so.8", "libubsan.so.1",
                                                   "ld-linux-x86-64.so.2"};
    for (const auto& needed : read_needed_libraries(library_path(lib), &error))
        EXPECT_TRUE(runtimes.count(needed)) << lib << " needs " << needed;
    EXPECT_EQ(error, "");
}

// The arithmetic core's names and the libraries that carry them, written out on their own: the
// tests of shared routines run over the libraries whose scripts list a name, so a name dropped
// from a script would otherwise only shrink a test instead of failing one.
TEST(CoreMembership, EachLibraryListsExactlyItsCoreNames) {
    const std::string all = "libhensel2 libpolybivar1 libgcd8 libdetinterp4 libvsolve4 libevalgp1";
    const std::vector<std::pair<std::string, std::string>> table = {
        {"add64s sub64s neg64s mul64s __int128zero __int128junk CNTR assert_UINT64_size", all},
        {"add128 sub128 mul128 fma128 fms128 add256 sub256 mul256 fma256 fms256 mul256i div128 mulmod64 "
         "div256 div256i mulmod128 mulmod128i recip1 recip2 rec128 mulrec64 rec256 mulrec128 mulrec128i",
         all},
        {"min32s max32s modinv64s powmod64s rand64s vecfill64s seed mult", "libhensel2 libpolybivar1 libgcd8 libvsolve4"},
        {"mod64s log2N ceil2 arrayint veccopy64s vecprint32s muladd64s", "libhensel2 libpolybivar1"},
        {"array", "libhensel2 libpolybivar1 libgcd8 libdetinterp4 libevalgp1"},
        {"array32s", "libgcd8 libevalgp1"},
        {"vecprint64s", "libhensel2 libpolybivar1 libgcd8 libdetinterp4 libvsolve4"},
        {"vecequal64s", "libgcd8"},
        {"powmodP64s", "libhensel2 libpolybivar1 libgcd8"},
    };
    auto words = [](const std::string& text) {
        std::set<std::string> w;
        std::istringstream in(text);
        for (std::string s; in >> s;) w.insert(s);
        return w;
    };
    for (const auto& lib : all_libraries()) {
        const auto& listed = listed_names(lib);
        for (const auto& [names, carriers] : table) {
            const bool carries = words(carriers).count(lib) > 0;
            for (const auto& name : words(names))
                EXPECT_EQ(listed.count(name) > 0, carries) << lib << (carries ? " lacks " : " lists ") << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLibraries, ExportSet, ::testing::ValuesIn(all_libraries()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace modp::test
