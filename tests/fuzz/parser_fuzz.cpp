// The stand-in's parser on any text: it never crashes, hangs or runs out of memory, and the three
// readings of one text agree. What poly() accepts over x, y, z, sum() and expr() accept too; the
// POLY's terms are sorted by decreasing packed monomial with no zero coefficient; and the POLY,
// the expanded SUM and the unexpanded expression take one value at a point mod p.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "support/fuzz.h"

using namespace modp::fuzz;
using namespace modp::hoststub;

namespace {

[[noreturn]] void parser_fault(const std::string& text, const char* what) {
    std::fprintf(stderr, "fuzz: parser: %s for \"%s\"\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const int64_t p = in.prime();
    Arena a;
    const Word vars[] = {a.name("x"), a.name("y"), a.name("z")};
    std::map<Word, int64_t> point;
    for (Word v : vars) point[v] = in.residue(p);
    point[a.name("a")] = in.residue(p);
    const std::string text = in.rest();

    const Built poly = a.poly(text, vars), sum = a.sum(text), expr = a.expr(text);
    if (!poly.ok()) return 0;
    if (!sum.ok() || !expr.ok()) parser_fault(text, "poly() accepts what sum() or expr() refuses");
    const Word* o = words(poly.obj);
    for (uint32_t t = 0; 3 + 2 * t < length_of(poly.obj); ++t) {
        if (o[3 + 2 * t] == imm(0)) parser_fault(text, "a zero coefficient in the POLY");
        if (t > 0 && o[2 + 2 * t] >= o[2 * t]) parser_fault(text, "POLY terms not in decreasing order");
    }
    int64_t vp, vs, ve;
    if (!host_value(poly.obj, point, p, vp) || !host_value(sum.obj, point, p, vs))
        parser_fault(text, "an expanded reading that cannot be evaluated");
    if (vp != vs) parser_fault(text, "POLY and SUM differ");
    // The unexpanded expression has no value where a zero meets a negative power.
    if (host_value(expr.obj, point, p, ve) && ve != vp) parser_fault(text, "POLY and expression differ");
    return 0;
}
