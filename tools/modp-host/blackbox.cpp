#include "blackbox.h"

#include "cli.h"
#include "errors.h"
#include "parallel.h"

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
                                         int threads, Libraries& libs) {
    switch (e) {
        case Evaluator::gcd8:
            return make_gcd8_box(s, f, pt, threads, libs);
        case Evaluator::evalgp1:
            return make_evalgp1_box(s, f, pt, threads, libs);
        case Evaluator::sequence:
            return make_sequence_box(s, f, is_sum, pt, threads, libs);
    }
    throw Failure("unknown evaluator");
}

std::vector<std::vector<int64_t>> lane_starts(const Point& pt, int threads, const Modulus& mod) {
    std::vector<std::vector<int64_t>> powers(static_cast<size_t>(threads) + 1);
    powers[0].assign(pt.alpha.size(), 1 % pt.p);
    for (size_t j = 1; j < powers.size(); ++j) {
        powers[j] = powers[j - 1];
        for (size_t i = 0; i < pt.alpha.size(); ++i) powers[j][i] = mod.mul(powers[j][i], pt.alpha[i]);
    }
    return powers;
}

PointwiseBox::PointwiseBox(HostSession& s, const Point& pt, int threads, std::string what, Call call)
    : s_(s), mod_(pt.p), what_(std::move(what)), call_(std::move(call)), pool_(threads) {
    auto powers = lane_starts(pt, threads, mod_);
    stride_ = powers.back();
    // Every LIST is made here, on the calling thread: the session's arena is not shared by threads.
    for (int j = 0; j < threads; ++j)
        lanes_.push_back({s.integers(std::vector<int64_t>(pt.alpha.size(), 0)), powers[j]});
}

int64_t PointwiseBox::checked(int64_t v) const {
    if (v < 0 || v >= mod_.p()) throw Failure(what_ + " returned " + std::to_string(v) + ", not a residue");
    return v;
}

void PointwiseBox::extend(std::vector<int64_t>& values, size_t count) {
    fill_by_lanes(pool_, values, count, [&](int j) {
        Lane& lane = lanes_[static_cast<size_t>(j)];
        for (size_t i = 0; i < lane.cur.size(); ++i)
            HostSession::set_integer(lane.list, i, immediate_residue(lane.cur[i], mod_.p()));
        int64_t v = checked(call_(lane.list));
        for (size_t i = 0; i < lane.cur.size(); ++i) lane.cur[i] = mod_.mul(lane.cur[i], stride_[i]);
        return v;
    });
}

int64_t PointwiseBox::at(const std::vector<int64_t>& x) {
    std::vector<int64_t> imm(x.size());
    for (size_t i = 0; i < x.size(); ++i) imm[i] = immediate_residue(x[i], mod_.p());
    return checked(call_(s_.integers(imm)));
}

}  // namespace modp_host_tool
