#include "blackbox.h"

#include "arith.h"
#include "cli.h"
#include "errors.h"

namespace modp_host_tool {

Evaluator parse_evaluator(const std::string& name) {
    if (name == "gcd8") return Evaluator::gcd8;
    if (name == "evalgp1") return Evaluator::evalgp1;
    if (name == "sequence") return Evaluator::sequence;
    throw UsageError("--evaluator: " + quoted(name) + " is not one of gcd8, evalgp1, sequence");
}

const char* evaluator_name(Evaluator e) {
    switch (e) {
        case Evaluator::gcd8:
            return "gcd8";
        case Evaluator::evalgp1:
            return "evalgp1";
        case Evaluator::sequence:
            return "sequence";
    }
    return "?";
}

std::unique_ptr<BlackBox> make_black_box(Evaluator e, HostSession& s, HostRef f, bool is_sum, const Point& pt,
                                         int64_t p, Libraries& libs) {
    switch (e) {
        case Evaluator::gcd8:
            return make_gcd8_box(s, f, pt, p, libs);
        case Evaluator::evalgp1:
            return make_evalgp1_box(s, f, pt, p, libs);
        case Evaluator::sequence:
            return make_sequence_box(s, f, is_sum, pt, p, libs);
    }
    throw Failure("unknown evaluator");
}

PointwiseBox::PointwiseBox(HostSession& s, const Point& pt, int64_t p, std::string what, Call call)
    : s_(s), pt_(pt), p_(p), what_(std::move(what)), call_(std::move(call)), cur_(pt.alpha.size(), 1 % p) {}

void PointwiseBox::extend(std::vector<int64_t>& values, size_t count) {
    std::vector<int64_t> imm(cur_.size());
    for (size_t k = 0; k < count; ++k) {
        for (size_t i = 0; i < cur_.size(); ++i) imm[i] = immediate_residue(cur_[i], p_);
        int64_t v = call_(s_.integers(imm));
        if (v < 0 || v >= p_) throw Failure(what_ + " returned " + std::to_string(v) + ", not a residue");
        values.push_back(v);
        step_point(cur_, pt_, p_);
    }
}

void step_point(std::vector<int64_t>& cur, const Point& pt, int64_t p) {
    for (size_t i = 0; i < cur.size(); ++i) cur[i] = mulmod(cur[i], pt.alpha[i], p);
}

}  // namespace modp_host_tool
