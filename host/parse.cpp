// Text to host objects: a small recursive-descent parser into a syntax tree, then either full
// expansion into a sparse polynomial (for POLY and expanded SUM) or a structural lowering that
// keeps the expression as written (for nested SUM/PROD expressions).
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "hoststub.h"

namespace modp::hoststub {
namespace {

// A syntax tree node. Nodes refer to each other by index into Parser::nodes, and pos is the
// 0-based text offset reported when a later stage rejects the node.
struct Node {
    enum Kind { Int, Name, Add, Mul, Pow } kind;
    size_t pos;
    BigInt value;                           // Int: the literal; Pow: the exponent
    std::string name;                       // Name
    size_t epos = 0;                        // Pow: where the exponent starts
    std::vector<std::pair<int, int>> kids;  // Add: (sign, node); Mul: (1, node); Pow: (1, base)
};

// Shared by the parser and the stage after it. Only the first failure is kept, so a caller that
// fails later while unwinding cannot replace the more exact message and position.
struct Error {
    std::string message;
    size_t pos = 0;
    bool set = false;
    void fail(std::string m, size_t at) {
        if (set) return;
        message = std::move(m);
        pos = at;
        set = true;
    }
};

// One method per precedence level: expr handles + and -, term handles *, factor handles ^, and
// primary handles literals, names and parentheses. Each returns a node index, or -1 once err_ is
// set, and callers pass -1 straight up. The text is only viewed, so it must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, Error& err) : s_(text), err_(err) {}

    // The root node, or -1 with err set.
    int parse() {
        int root = expr();
        if (root < 0) return -1;
        skip();
        // Text left after a complete expression is an error. This also rejects x^2^3, because
        // factor accepts a single '^'.
        if (i_ < s_.size()) {
            err_.fail(std::string("unexpected character '") + s_[i_] + "'", i_);
            return -1;
        }
        return root;
    }
    std::vector<Node> nodes;

private:
    void skip() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Skips white space first, so after a true result i_ stands on c itself and the caller can
    // consume it with one increment.
    bool peek(char c) {
        skip();
        return i_ < s_.size() && s_[i_] == c;
    }
    // Kids are pushed before the node that holds them, so a kid's index is smaller than its
    // parent's. Lowerer's single forward pass depends on this order.
    int push(Node n) {
        nodes.push_back(std::move(n));
        return static_cast<int>(nodes.size()) - 1;
    }

    int expr() {
        skip();
        size_t start = i_;
        // The outermost expression counts as one level and each open parenthesis adds another. The
        // limit bounds the recursion here and also in Expander and Lowerer, which descend the same
        // tree.
        if (++depth_ > Arena::kMaxDepth) {
            err_.fail("expression nested too deeply", start);
            return -1;
        }
        Node n{Node::Add, start, {}, {}, 0, {}};
        int sign = 1;
        // A leading sign is taken here, not in factor, so -x^2 means -(x^2), and a sign right
        // after '*' is refused by primary.
        if (peek('+') || peek('-')) sign = s_[i_++] == '-' ? -1 : 1;
        for (;;) {
            int t = term();
            if (t < 0) return -1;
            n.kids.emplace_back(sign, t);
            if (peek('+') || peek('-')) {
                sign = s_[i_++] == '-' ? -1 : 1;
            } else {
                break;
            }
        }
        --depth_;
        // A lone term with a plus sign needs no Add node, so (x) and x give the same tree. A lone
        // negative term keeps its Add node, since the sign is stored there.
        if (n.kids.size() == 1 && n.kids[0].first == 1) return n.kids[0].second;
        return push(std::move(n));
    }

    int term() {
        skip();
        Node n{Node::Mul, i_, {}, {}, 0, {}};
        for (;;) {
            int f = factor();
            if (f < 0) return -1;
            n.kids.emplace_back(1, f);
            if (!peek('*')) break;
            ++i_;
        }
        if (n.kids.size() == 1) return n.kids[0].second;
        return push(std::move(n));
    }

    int factor() {
        skip();
        size_t start = i_;
        int b = primary();
        if (b < 0 || !peek('^')) return b;
        ++i_;
        // The exponent is a literal integer, optionally signed and in parentheses: x^-2 and x^(-2)
        // are accepted, x^(1+2) is not.
        bool paren = peek('(');
        if (paren) ++i_;
        skip();
        size_t epos = i_;
        bool neg = peek('-');
        if (neg) ++i_;
        skip();
        size_t d0 = i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        if (d0 == i_) {
            err_.fail("expected an integer exponent", i_);
            return -1;
        }
        BigInt e;
        // The result can be ignored because the slice holds at least one digit and nothing else.
        BigInt::parse(s_.substr(d0, i_ - d0), e);
        if (paren) {
            if (!peek(')')) {
                err_.fail("expected ')'", i_);
                return -1;
            }
            ++i_;
        }
        // The sign is kept in the node and judged later: Expander refuses a negative exponent,
        // while Lowerer stores it for a base that contains a name. For x^-0 the value is plain
        // zero, so it passes both.
        Node n{Node::Pow, start, neg ? -e : e, {}, 0, {{1, b}}};
        n.epos = epos;
        return push(std::move(n));
    }

    int primary() {
        skip();
        size_t start = i_;
        if (i_ >= s_.size()) {
            err_.fail("unexpected end of input", i_);
            return -1;
        }
        unsigned char c = static_cast<unsigned char>(s_[i_]);
        if (std::isdigit(c)) {
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            Node n{Node::Int, start, {}, {}, 0, {}};
            BigInt::parse(s_.substr(start, i_ - start), n.value);
            return push(std::move(n));
        }
        if (std::isalpha(c) || c == '_') {
            while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_'))
                ++i_;
            return push(Node{Node::Name, start, {}, std::string(s_.substr(start, i_ - start)), 0, {}});
        }
        if (c == '(') {
            ++i_;
            int e = expr();
            if (e < 0) return -1;
            if (!peek(')')) {
                err_.fail("expected ')'", i_);
                return -1;
            }
            ++i_;
            // Returns the inner node itself, so parentheses leave no mark beyond the tree's shape:
            // in x*(y*z) the inner Mul stays a kid of the outer one and is not merged into it.
            return e;
        }
        err_.fail(std::string("unexpected character '") + s_[i_] + "'", i_);
        return -1;
    }

    std::string_view s_;
    size_t i_ = 0;
    int depth_ = 0;
    Error& err_;
};

// Sparse polynomials over a fixed list of variables: exponent vector -> non-zero coefficient.
using Sparse = std::map<std::vector<uint32_t>, BigInt>;

// 4096 limbs are 262144 bits, roughly 78900 decimal digits.
constexpr size_t kMaxLimbs = 1 << 12;     // coefficients of intermediate results
constexpr uint64_t kMaxWork = 2'000'000;  // term products in one multiplication
// Work over a whole expansion, in limb products (about a second): the cap on term products alone
// let large coefficients, or a long chain of multiplications each within that cap, run for hours.
// A term product costs about as much as kTermCost limb products besides its coefficients' own
// (the map insertion and the new coefficient).
constexpr unsigned __int128 kMaxTotalWork = 1u << 28;
constexpr uint64_t kTermCost = 32;

// Evaluates the tree bottom up, each node becoming a Sparse that maps exponent vectors of length
// n_ to coefficients. One instance serves one expansion, because spent_ adds up over all its
// multiplications. After a false return the contents of out are not meaningful.
class Expander {
public:
    Expander(const std::vector<Node>& nodes, const std::map<std::string, int>& vars, int nvars, Error& err)
        : nodes_(nodes), vars_(vars), n_(nvars), err_(err) {}

    bool expand(int id, Sparse& out) {
        const Node& nd = nodes_[id];
        out.clear();
        switch (nd.kind) {
            case Node::Int:
                // A zero literal stores nothing: the zero polynomial is the empty map, and no
                // entry may hold a zero coefficient.
                if (!nd.value.is_zero()) out[std::vector<uint32_t>(n_)] = nd.value;
                return true;
            case Node::Name: {
                auto it = vars_.find(nd.name);
                if (it == vars_.end()) {
                    err_.fail("unknown variable '" + nd.name + "'", nd.pos);
                    return false;
                }
                std::vector<uint32_t> e(n_);
                e[it->second] = 1;
                out[e] = BigInt(1);
                return true;
            }
            case Node::Add:
                for (auto [sign, kid] : nd.kids) {
                    Sparse t;
                    if (!expand(kid, t)) return false;
                    for (auto& [m, c] : t) add_to(out, m, sign < 0 ? -c : c);
                    // Additions are not charged to spent_; the term count is checked after each
                    // addend instead.
                    if (!bounded(out, nd.pos)) return false;
                }
                return true;
            case Node::Mul: {
                if (!expand(nd.kids[0].second, out)) return false;
                for (size_t k = 1; k < nd.kids.size(); ++k) {
                    Sparse t;
                    if (!expand(nd.kids[k].second, t) || !multiply(out, t, nd.pos)) return false;
                }
                return true;
            }
            case Node::Pow: {
                int64_t e;
                size_t epos = nd.epos;
                if (nd.value.negative()) {
                    err_.fail("negative exponent", epos);
                    return false;
                }
                // Exponents are stored in 32 bits. The test comes before the base is expanded, so
                // a hopeless power costs nothing.
                if (!nd.value.fits_immediate(e) || e > int64_t{UINT32_MAX}) {
                    err_.fail("exponent too large", epos);
                    return false;
                }
                Sparse base;
                if (!expand(nd.kids[0].second, base)) return false;
                // Starting from 1 makes any base to the power 0 equal 1, including 0^0.
                out[std::vector<uint32_t>(n_)] = BigInt(1);
                // Square-and-multiply from the top bit of e.
                for (int bit = 63; bit >= 0; --bit) {
                    // For e = 5, binary 101, the top set bit turns 1 into base, the next squares
                    // it to base^2, and the last squares to base^4 and multiplies once more for
                    // base^5. Squaring 1 through the leading zero bits costs only 33 units each.
                    // Passing out as both operands works because multiply builds its result
                    // separately.
                    if (!multiply(out, out, nd.pos)) return false;
                    if ((e >> bit) & 1)
                        if (!multiply(out, base, nd.pos)) return false;
                }
                return true;
            }
        }
        return false;
    }

private:
    static void add_to(Sparse& s, const std::vector<uint32_t>& m, const BigInt& c) {
        auto [it, fresh] = s.emplace(m, c);
        if (!fresh) {
            it->second = it->second + c;
            // Removing cancelled terms keeps the map free of zeros, so x - x ends as the empty
            // map.
            if (it->second.is_zero()) s.erase(it);
        }
    }

    bool bounded(const Sparse& s, size_t pos) {
        if (s.size() > Arena::kMaxTerms) {
            err_.fail("expression too large", pos);
            return false;
        }
        return true;
    }

    // The cost of multiplying by s: its coefficients' limbs, at least one per term.
    static uint64_t limbs(const Sparse& s) {
        uint64_t n = 0;
        for (const auto& [m, c] : s) n += std::max<uint64_t>(1, c.limbs().size());
        return n;
    }

    // a = a * b.
    bool multiply(Sparse& a, const Sparse& b, size_t pos) {
        if (a.empty()) return true;
        if (static_cast<uint64_t>(a.size()) * b.size() > kMaxWork) {
            err_.fail("expression too large", pos);
            return false;
        }
        // Charged before the work is done, so an oversized product is refused rather than started.
        // Multiplying 1000 by 1000 terms with one-limb coefficients costs 10^6 + 32*10^6 = 33
        // million units; eight such products fit in the 2^28 budget, a ninth does not.
        spent_ += static_cast<unsigned __int128>(limbs(a)) * limbs(b) +
                  static_cast<unsigned __int128>(kTermCost) * a.size() * b.size();
        if (spent_ > kMaxTotalWork) {
            err_.fail("expression too large", pos);
            return false;
        }
        Sparse r;
        std::vector<uint32_t> m(n_);
        for (const auto& [ma, ca] : a)
            for (const auto& [mb, cb] : b) {
                for (int k = 0; k < n_; ++k) {
                    // Added in 64 bits so that a sum beyond 32 bits is reported instead of
                    // wrapping into a wrong monomial.
                    uint64_t e = uint64_t{ma[k]} + mb[k];
                    if (e > UINT32_MAX) {
                        err_.fail("exponent too large", pos);
                        return false;
                    }
                    m[k] = static_cast<uint32_t>(e);
                }
                BigInt c = ca * cb;
                if (c.limbs().size() > kMaxLimbs) {
                    err_.fail("integer too large", pos);
                    return false;
                }
                add_to(r, m, c);
            }
        a = std::move(r);
        return bounded(a, pos);
    }

    const std::vector<Node>& nodes_;
    const std::map<std::string, int>& vars_;
    int n_;
    Error& err_;
    unsigned __int128 spent_ = 0;  // limb products so far
};

// Total degree first, then the exponent of the first variable, and so on: the order of packed
// monomials read as unsigned words, largest first.
std::vector<Term> ordered_terms(const Sparse& s) {
    std::vector<Term> terms;
    for (const auto& [m, c] : s) terms.push_back({m, c});
    auto total = [](const Term& t) {
        uint64_t d = 0;
        for (uint32_t e : t.exps) d += e;
        return d;
    };
    std::stable_sort(terms.begin(), terms.end(), [&](const Term& a, const Term& b) {
        uint64_t da = total(a), db = total(b);
        if (da != db) return da > db;
        // Vectors compare from the first variable on, so at equal degree x^2, as (2,0), comes
        // before x*y, as (1,1). The map's keys are distinct, so no two terms tie.
        return a.exps > b.exps;
    });
    return terms;
}

Built failed(const Error& err) {
    Built r;
    r.error = err.message;
    r.pos = err.pos;
    return r;
}

// Lowering of a syntax tree into objects as written.
class Lowerer {
public:
    // named_[i] records whether a name occurs anywhere below node i. In 2*x+3 it is false for both
    // literals and true for the product and the sum. lower and split use it to decide what can be
    // folded to a number.
    Lowerer(Arena& arena, const std::vector<Node>& nodes, Error& err) : a_(arena), nodes_(nodes), err_(err) {
        named_.resize(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {  // children precede their parents
            bool any = nodes[i].kind == Node::Name;
            for (auto [s, k] : nodes[i].kids) any = any || named_[k];
            named_[i] = any;
        }
    }

    bool lower(int id, Word& out) {
        const Node& nd = nodes_[id];
        // A subtree without names is computed, not kept as written: (2+3)^2 becomes the integer
        // 25. It goes through Expander, so 2^-1 fails here although x^-2 is accepted.
        if (!named_[id]) {
            BigInt v;
            if (!constant(id, v)) return false;
            out = a_.integer(v);
            return true;
        }
        if (nd.kind == Node::Name) {
            out = a_.name(nd.name);
            return true;
        }
        // Anything but an Add is treated as a sum of one positive term, so a single path handles
        // x*y, 2*x and x-3.
        std::vector<std::pair<int, int>> parts =
            nd.kind == Node::Add ? nd.kids : std::vector<std::pair<int, int>>{{1, id}};
        std::vector<std::pair<Word, Word>> pairs;
        for (auto [sign, kid] : parts) {
            Word term;
            BigInt coef;
            bool is_const;
            if (!split(kid, sign, term, coef, is_const)) return false;
            if (is_const) {
                // The constant takes the term's place and the coefficient is 1: x-3 yields (x, 1)
                // and (-3, 1).
                pairs.emplace_back(a_.integer(coef), imm(1));
            } else {
                pairs.emplace_back(term, a_.integer(coef));
            }
        }
        // A single term with coefficient 1 is returned bare, so x*y is just its PROD, while 2*x
        // and -x remain one-pair SUMs that carry 2 and -1.
        if (pairs.size() == 1 && pairs[0].second == imm(1) && named_[parts[0].second]) {
            out = pairs[0].first;
        } else {
            out = a_.sum_of(pairs);
        }
        return true;
    }

private:
    // Call only for subtrees without names, since the variable map is empty. With zero variables
    // the only possible key is the empty vector, so the result has at most one entry, and none
    // means zero.
    bool constant(int id, BigInt& v) {
        static const std::map<std::string, int> none;
        Expander ex(nodes_, none, 0, err_);
        Sparse s;
        if (!ex.expand(id, s)) return false;
        v = s.empty() ? BigInt() : s.begin()->second;
        return true;
    }

    // A term as (object without its numeric factors, coefficient), or a constant.
    bool split(int id, int sign, Word& term, BigInt& coef, bool& is_const) {
        const Node& nd = nodes_[id];
        std::vector<int> factors;
        // Only the product's direct factors are separated. In 2*(3*x) the 2 goes into the
        // coefficient, but the inner product is lowered by itself to a SUM holding (x, 3).
        if (nd.kind == Node::Mul) {
            for (auto [s, k] : nd.kids) factors.push_back(k);
        } else {
            factors.push_back(id);
        }
        coef = BigInt(sign);
        std::vector<std::pair<Word, int64_t>> bases;
        for (int f : factors) {
            if (!named_[f]) {
                BigInt v;
                if (!constant(f, v)) return false;
                coef = coef * v;
                continue;
            }
            const Node& fn = nodes_[f];
            int64_t e = 1;
            int base = f;
            if (fn.kind == Node::Pow) {
                // The exponent is stored, not expanded, so a negative or very large one is fine as
                // long as it fits an immediate.
                if (!fn.value.fits_immediate(e)) {
                    err_.fail("exponent too large", fn.epos);
                    return false;
                }
                base = fn.kids[0].second;
            }
            Word b;
            if (!lower(base, b)) return false;
            bases.emplace_back(b, e);
        }
        is_const = bases.empty();
        if (is_const) return true;
        // A lone base with exponent 1 needs no PROD, so x^1 lowers to the same object as x; x^0
        // does keep its PROD.
        term = (bases.size() == 1 && bases[0].second == 1) ? bases[0].first : a_.prod(bases);
        return true;
    }

    Arena& a_;
    const std::vector<Node>& nodes_;
    Error& err_;
    std::vector<bool> named_;
};

}  // namespace

// Parses, maps each variable's text to its position in vars, expands over those positions, then
// hands the sorted terms to the data overload, which can still refuse a monomial that does not
// pack.
Built Arena::poly(std::string_view text, std::span<const Word> vars) {
    Error err;
    Parser parser(text, err);
    int root = parser.parse();
    if (root < 0) return failed(err);
    std::map<std::string, int> index;
    for (size_t k = 0; k < vars.size(); ++k) {
        std::string t = name_text(vars[k]);
        if (t.empty()) {
            // pos stays 0 because the fault lies in vars, not in the text.
            Built r;
            r.error = "variable " + std::to_string(k + 1) + " is not a NAME of this arena";
            return r;
        }
        // If the same text occurs twice in vars, emplace keeps the first position.
        index.emplace(t, static_cast<int>(k));
    }
    Expander ex(parser.nodes, index, static_cast<int>(vars.size()), err);
    Sparse s;
    if (!ex.expand(root, s)) return failed(err);
    return poly(vars, ordered_terms(s));
}

// Unlike poly, it finds the variables itself, so no name can be unknown. In y*x + y, y gets
// position 0 and x position 1; emplace reports a repeated name as not new, so vars gets each name
// once.
Built Arena::sum(std::string_view text) {
    Error err;
    Parser parser(text, err);
    int root = parser.parse();
    if (root < 0) return failed(err);
    std::map<std::string, int> index;
    std::vector<Word> vars;
    for (const Node& nd : parser.nodes)  // nodes are stored in order of appearance
        if (nd.kind == Node::Name && index.emplace(nd.name, static_cast<int>(vars.size())).second)
            vars.push_back(name(nd.name));
    Expander ex(parser.nodes, index, static_cast<int>(vars.size()), err);
    Sparse s;
    if (!ex.expand(root, s)) return failed(err);
    return sum(vars, ordered_terms(s));
}

// Lowers the tree without expanding it. Objects are created in the arena as the tree is walked, so
// those made before a failure stay there until the arena dies.
Built Arena::expr(std::string_view text) {
    Error err;
    Parser parser(text, err);
    int root = parser.parse();
    if (root < 0) return failed(err);
    Lowerer low(*this, parser.nodes, err);
    Built r;
    if (!low.lower(root, r.obj)) return failed(err);
    return r;
}

}  // namespace modp::hoststub
