// The three ways the tool evaluates a host polynomial at the powers of the point, each through a
// library, as a host would. Each box computes its values on several threads: thread j of P takes
// the powers k = j (mod P), with its own scratch and its own host LIST of point values, so the
// values, and so everything printed, are the same for every P.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "arith.h"
#include "host_bridge.h"
#include "interp.h"
#include "libraries.h"
#include "parallel.h"
#include "point.h"

namespace modp_host_tool {

enum class Evaluator {
    gcd8,     // libgcd8's eval64s with power tables, one call per value
    evalgp1,  // libevalgp1's eval64s, one call per value
    sequence  // libgcd8's support discovery once, then its evaluation sequences
};

// Parses --evaluator; throws UsageError for an unknown name.
Evaluator parse_evaluator(const std::string& name);
const char* evaluator_name(Evaluator e);

// f is a POLY (is_sum false) or a SUM of the session, over all its variables; the values are
// computed on `threads` threads.
std::unique_ptr<BlackBox> make_gcd8_box(HostSession& s, HostRef f, const Point& pt, int threads,
                                        Libraries& libs);
std::unique_ptr<BlackBox> make_evalgp1_box(HostSession& s, HostRef f, const Point& pt, int threads,
                                           Libraries& libs);
std::unique_ptr<BlackBox> make_sequence_box(HostSession& s, HostRef f, bool is_sum, const Point& pt,
                                            int threads, Libraries& libs);

std::unique_ptr<BlackBox> make_black_box(Evaluator e, HostSession& s, HostRef f, bool is_sum, const Point& pt,
                                         int threads, Libraries& libs);

// A black box that takes each value from one library call, given the host LIST of the values of
// the variables at alpha^k.
class PointwiseBox : public BlackBox {
public:
    // The call must be safe on several threads at once for distinct LISTs of values; `what`
    // names the routine in the message for a negative (error) result.
    using Call = std::function<int64_t(HostRef values)>;
    // `terms`, the size of the host object, sets how many threads a round of values is worth.
    PointwiseBox(HostSession& s, const Point& pt, int threads, int terms, std::string what, Call call);
    void extend(std::vector<int64_t>& values, size_t count) override;
    int64_t at(const std::vector<int64_t>& x) override;

private:
    int64_t checked(int64_t v) const;

    struct Lane {
        HostRef list = 0;          // this thread's LIST of point values
        std::vector<int64_t> cur;  // the point at the power `next`
        size_t next = SIZE_MAX;
    };
    HostSession& s_;
    const Point& pt_;
    Modulus mod_;
    int terms_;
    std::string what_;
    Call call_;
    int lanes_used_ = 0;           // P of the last round
    std::vector<int64_t> stride_;  // alpha^P
    std::vector<Lane> lanes_;
    ThreadPool pool_;
};

}  // namespace modp_host_tool
