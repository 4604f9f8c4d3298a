/*
 * Maps evaluator names to black boxes and implements the box that takes each value from one
 * library call. For a round of values, extend picks a number of lanes, and each lane walks its own
 * arithmetic progression of powers, writing the current point into its own LIST before the call. A
 * lane keeps its point between rounds, so it can go on by one multiplication per variable as long
 * as the lane count stays the same. Results pass a range check before they are handed on.
 */
#include "blackbox.h"

#include <algorithm>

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

PointwiseBox::PointwiseBox(HostSession& s, const Point& pt, int threads, int terms, std::string what,
                           Call call)
    : s_(s),
      pt_(pt),
      mod_(pt.p),
      terms_(terms),
      what_(std::move(what)),
      call_(std::move(call)),
      pool_(threads) {
    // Every LIST is made here, on the calling thread: the session's arena is not shared by threads.
    for (int j = 0; j < pool_.size(); ++j)
        lanes_.push_back({s.integers(std::vector<int64_t>(pt.alpha.size(), 0)), {}});
}

// A negative result is the library's error signal; one of p or more would break the precondition
// of the modular arithmetic done on it later.
int64_t PointwiseBox::checked(int64_t v) const {
    if (v < 0 || v >= mod_.p()) throw Failure(what_ + " returned " + std::to_string(v) + ", not a residue");
    return v;
}

// With count = 1000 and 100 terms this gives 100000 / 20000 = 5 lanes, if the pool has that many;
// small rounds stay on one.
void PointwiseBox::extend(std::vector<int64_t>& values, size_t count) {
    // A value costs about 10 ns a term; a lane is worth its thread from some 200 us of work in a
    // round on.
    const int lanes = static_cast<int>(std::clamp<size_t>(
        count * static_cast<size_t>(std::max(terms_, 1)) / 20000, 1, static_cast<size_t>(pool_.size())));
    if (lanes != lanes_used_) {
        lanes_used_ = lanes;
        stride_.resize(pt_.alpha.size());
        for (size_t i = 0; i < stride_.size(); ++i)
            stride_[i] = mod_.pow(pt_.alpha[i], static_cast<uint64_t>(lanes));
        // The saved points were stepped for the old lane count. SIZE_MAX matches no real power, so
        // each lane recomputes its start with the new stride.
        for (Lane& lane : lanes_) lane.next = SIZE_MAX;
    }
    fill_by_lanes(pool_, lanes, values, count, [&](int j, size_t k) {
        Lane& lane = lanes_[static_cast<size_t>(j)];
        // Also taken when a round does not begin where this lane stopped, so a stale point is
        // never used.
        if (lane.next != k) {  // a lane starts at alpha^k
            lane.cur.resize(pt_.alpha.size());
            for (size_t i = 0; i < lane.cur.size(); ++i) lane.cur[i] = mod_.pow(pt_.alpha[i], k);
        }
        for (size_t i = 0; i < lane.cur.size(); ++i)
            HostSession::set_integer(lane.list, i, immediate_residue(lane.cur[i], mod_.p()));
        int64_t v = checked(call_(lane.list));
        // Moves the point from alpha^k to alpha^(k + lanes), this lane's next power: with 4 lanes,
        // lane 1 goes through 1, 5, 9.
        for (size_t i = 0; i < lane.cur.size(); ++i) lane.cur[i] = mod_.mul(lane.cur[i], stride_[i]);
        lane.next = k + static_cast<size_t>(lanes);
        return v;
    });
}

// Makes a fresh LIST in the session's arena, so it belongs on the calling thread; the lanes and
// their saved powers are untouched.
int64_t PointwiseBox::at(const std::vector<int64_t>& x) {
    std::vector<int64_t> imm(x.size());
    for (size_t i = 0; i < x.size(); ++i) imm[i] = immediate_residue(x[i], mod_.p());
    return checked(call_(s_.integers(imm)));
}

}  // namespace modp_host_tool
