#include "host_bridge.h"

#include <algorithm>

#include "arith.h"
#include "cli.h"
#include "errors.h"
#include "hoststub.h"

namespace modp_host_tool {

namespace hs = modp::hoststub;

struct HostSession::Impl {
    hs::Arena arena;
    std::vector<hs::Word> vars;  // the NAME of each variable
};

HostSession::HostSession(const std::vector<std::string>& vars) : impl_(std::make_unique<Impl>()) {
    for (const auto& v : vars) impl_->vars.push_back(impl_->arena.name(v));
}

HostSession::~HostSession() = default;

namespace {

std::vector<hs::Term> host_terms(const std::vector<Term>& terms) {
    std::vector<hs::Term> out;
    for (const Term& t : terms)
        out.push_back({std::vector<uint32_t>(t.exps.begin(), t.exps.end()), hs::BigInt(t.coef)});
    return out;
}

// The residue of an integer reference: an immediate or a BIGPOS/BIGNEG.
bool integer_residue(hs::Word w, int64_t p, int64_t& r) {
    if (hs::is_imm(w)) {
        r = reduce(hs::imm_value(w), p);
        return true;
    }
    int id = hs::type_of(w);
    if (id != hs::kBigPos && id != hs::kBigNeg) return false;
    const hs::Word* o = hs::words(w);
    uint32_t n = static_cast<uint32_t>(o[1]);
    std::vector<uint64_t> limbs(o + 3, o + 3 + n);
    r = static_cast<int64_t>(
        hs::BigInt::from_limbs(id == hs::kBigNeg, std::move(limbs)).mod(static_cast<uint64_t>(p)));
    return true;
}

// Exponents as the tool holds them. Every variable that occurs takes a value of at least 2 at the
// point and p < 2^63, so an exponent beyond 63 is refused by the point in any case; holding larger
// ones (a POLY in one variable packs exponents up to 2^32 - 1) at this cap lets that refusal name
// them, and keeps sums over 32 variables far inside an int.
constexpr int64_t kExponentCap = int64_t{1} << 24;

void add_exponent(int& e, int64_t more) {
    e = static_cast<int>(std::min(kExponentCap, e + std::max<int64_t>(0, more)));
}

bool is_name(hs::Word w) {
    return !hs::is_imm(w) && (hs::type_of(w) == hs::kName || hs::type_of(w) == hs::kName2);
}

}  // namespace

HostRef HostSession::parse(const std::string& text, bool as_sum) {
    // The POLY parse checks the text and the variables; the SUM parse accepts any name, so it
    // follows a successful POLY parse of the same text.
    hs::Built b = impl_->arena.poly(text, impl_->vars);
    if (b.ok() && as_sum) b = impl_->arena.sum(text);
    if (!b.ok())
        throw UsageError("EXPR: " + printable(b.error) + " at position " + std::to_string(b.pos + 1));
    return b.obj;
}

HostRef HostSession::build(const std::vector<Term>& terms, bool as_sum) {
    std::vector<hs::Term> t = host_terms(terms);
    hs::Built b = as_sum ? impl_->arena.sum(impl_->vars, t) : impl_->arena.poly(impl_->vars, t);
    if (!b.ok()) throw UsageError("cannot build the host object: " + b.error);
    return b.obj;
}

std::vector<Term> HostSession::terms(HostRef f, int64_t p) const {
    const size_t n = impl_->vars.size();
    const hs::Word* o = hs::words(f);
    const uint32_t len = hs::length_of(f);
    std::vector<Term> out;
    auto position = [&](hs::Word name) -> size_t {
        auto it = std::find(impl_->vars.begin(), impl_->vars.end(), name);
        if (it == impl_->vars.end()) throw Failure("the host object holds a variable outside --vars");
        return static_cast<size_t>(it - impl_->vars.begin());
    };
    if (hs::type_of(f) == hs::kPoly) {
        const size_t m = hs::length_of(o[1]) - 1;  // the POLY's own variables
        auto pv = hs::seq_elements(o[1]);
        for (uint32_t k = 2; k + 1 < len; k += 2) {
            Term t;
            t.exps.assign(n, 0);
            std::vector<uint32_t> e = hs::unpack_monomial(o[k], static_cast<int>(m));
            for (size_t j = 0; j < m; ++j) add_exponent(t.exps[position(pv[j])], e[j]);
            if (!integer_residue(o[k + 1], p, t.coef)) throw Failure("a POLY coefficient is not an integer");
            out.push_back(std::move(t));
        }
    } else if (hs::type_of(f) == hs::kSum) {
        for (uint32_t k = 1; k + 1 < len; k += 2) {
            Term t;
            t.exps.assign(n, 0);
            hs::Word term = o[k], coef = o[k + 1];
            if (integer_residue(term, p, t.coef)) {  // a constant; its coefficient is not read
                out.push_back(std::move(t));
                continue;
            }
            if (is_name(term)) {
                t.exps[position(term)] = 1;
            } else if (hs::type_of(term) == hs::kProd) {
                const hs::Word* q = hs::words(term);
                for (uint32_t j = 1; j + 1 < hs::length_of(term); j += 2) {
                    if (!is_name(q[j]) || !hs::is_imm(q[j + 1]))
                        throw Failure("a SUM term is not a monomial");
                    add_exponent(t.exps[position(q[j])], hs::imm_value(q[j + 1]));
                }
            } else {
                throw Failure("a SUM term is not a monomial");
            }
            if (!integer_residue(coef, p, t.coef)) throw Failure("a SUM coefficient is not an integer");
            out.push_back(std::move(t));
        }
    } else {
        throw Failure("the host object is neither a POLY nor a SUM");
    }
    return out;
}

bool HostSession::immediate_coefficients(HostRef f) const {
    const hs::Word* o = hs::words(f);
    const uint32_t len = hs::length_of(f);
    const bool poly = hs::type_of(f) == hs::kPoly;
    for (uint32_t k = poly ? 2 : 1; k + 1 < len; k += 2) {
        hs::Word term = o[k], coef = o[k + 1];
        // In a SUM a constant stands in the term position, and its coefficient is not read.
        bool constant = !poly && (hs::is_imm(term) || hs::type_of(term) == hs::kBigPos ||
                                  hs::type_of(term) == hs::kBigNeg);
        if (!hs::is_imm(constant ? term : coef)) return false;
    }
    return true;
}

int HostSession::pairs(HostRef f) const {
    const uint32_t len = hs::length_of(f);
    return hs::type_of(f) == hs::kPoly ? static_cast<int>((len - 2) / 2) : static_cast<int>((len - 1) / 2);
}

HostRef HostSession::name(size_t i) const { return impl_->vars.at(i); }

HostRef HostSession::names() { return impl_->arena.list(impl_->vars); }

HostRef HostSession::names_except(size_t skip) {
    std::vector<hs::Word> v;
    for (size_t i = 0; i < impl_->vars.size(); ++i)
        if (i != skip) v.push_back(impl_->vars[i]);
    return impl_->arena.list(v);
}

HostRef HostSession::integers(const std::vector<int64_t>& values) {
    std::vector<hs::Word> v;
    for (int64_t x : values) v.push_back(hs::imm(x));
    return impl_->arena.list(v);
}

void HostSession::set_integer(HostRef list, size_t i, int64_t v) {
    // A LIST holds its SEQ in word 1, and the SEQ its elements from word 1 on; both live in the
    // session's arena, which the tool owns and may write.
    hs::Word seq = hs::words(list)[1];
    const_cast<hs::Word*>(hs::words(seq))[1 + i] = hs::imm(v);
}

int64_t immediate_residue(int64_t r, int64_t p) { return r > hs::kImmMax ? r - p : r; }

}  // namespace modp_host_tool
