// The six library headers in one C++ translation unit, as a host that loads all six with dlopen
// includes them (no MODP_LINK_*, so no prototypes), and the headers against the version scripts:
// every name a library lists, once built, has its declaration in that library's header, a
// function with its function-pointer type, a data object as data; and the header declares no
// name the script does not list.
#undef MODP_LINK_HENSEL2
#undef MODP_LINK_POLYBIVAR1
#undef MODP_LINK_GCD8
#undef MODP_LINK_EVALGP1
#undef MODP_LINK_DETINTERP4
#undef MODP_LINK_VSOLVE4

#include <elf.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "support/elf_symbols.h"
#include "support/loader.h"

namespace {

// library ("gcd8") -> name -> kind, one entry per declaration the headers make.
std::map<std::string, std::map<std::string, int>>& declared() {
    static std::map<std::string, std::map<std::string, int>> m;
    return m;
}

struct Visit {
    Visit(const char* lib, const char* name, int kind) { declared()[lib][name] = kind; }
};

}  // namespace

#define MODP_API_VISIT(lib, name, kind) static const Visit modp_visit_##lib##_##name(#lib, #name, kind);

#include "modp/libdetinterp4.h"
#include "modp/libevalgp1.h"
#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "modp/libpolybivar1.h"
#include "modp/libvsolve4.h"

static_assert(!std::is_same_v<modp_gcd8_eval64s_fn, modp_evalgp1_eval64s_fn>);
static_assert(std::is_same_v<modp_evalgp1_eval64s_fn, int64_t (*)(modp_ref, modp_ref, modp_ref, int64_t)>);
static_assert(std::is_same_v<modp_hensel2_polmul64s_fn, modp_vsolve4_polmul64s_fn>);
static_assert(std::is_same_v<modp_gcd8_array_fn, int64_t* (*)(int64_t)>);

extern "C" int modp_c_all_headers(void);

namespace modp::test {
namespace {

TEST(PublicHeaders, AllSixCompileInOneTranslationUnitOfC) { EXPECT_EQ(modp_c_all_headers(), 1); }

class HeaderDeclarations : public ::testing::TestWithParam<std::string> {};

TEST_P(HeaderDeclarations, MatchTheVersionScript) {
    const std::string lib = GetParam();            // "libgcd8"
    const std::string short_name = lib.substr(3);  // "gcd8"
    const auto& decl = declared()[short_name];
    ASSERT_FALSE(decl.empty()) << "modp/" << lib << ".h declares nothing";
    const auto& listed = listed_names(lib);
    ASSERT_FALSE(listed.empty());

    std::string error;
    std::map<std::string, unsigned> kind_in_elf;
    for (const auto& s : read_dynamic_symbols(library_path(lib), &error))
        if (s.defined) kind_in_elf[s.name] = s.type;
    ASSERT_FALSE(kind_in_elf.empty()) << error;

    for (const auto& name : listed) {
        auto d = decl.find(name);
        if (d == decl.end()) {
            EXPECT_TRUE(is_pending(lib, name))
                << "modp/" << lib << ".h lacks " << name
                << " (give it MODP_API in a detail header the library "
                << "header includes, so that it has its type modp_" << short_name << "_" << name << "_fn)";
            continue;
        }
        auto e = kind_in_elf.find(name);
        if (e == kind_in_elf.end()) continue;  // pending: declared ahead of its routine
        if (e->second == STT_OBJECT)
            EXPECT_EQ(d->second, MODP_KIND_DATA) << name << " is a data object; declare it with MODP_DATA";
        else
            EXPECT_EQ(d->second, MODP_KIND_FUNCTION) << name << " is a function; declare it with MODP_API";
    }
    for (const auto& [name, kind] : decl)
        EXPECT_TRUE(listed.count(name)) << "modp/" << lib << ".h declares " << name << ", which "
                                        << "src/exports/" << lib << ".map does not list";
}

INSTANTIATE_TEST_SUITE_P(Libraries, HeaderDeclarations, ::testing::ValuesIn(all_libraries()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace modp::test
