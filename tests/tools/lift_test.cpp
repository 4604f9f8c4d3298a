// modp-host lift end to end: problems of both kinds, the drivers that apply to each, the verdict
// of the product check, a lift that fails on images that are not coprime, and bad sizes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace modp::test {
namespace {

// The text after `label` and the spaces that follow it, on the first line that starts with the
// label; "(missing)" when there is none.
std::string row(const std::string& out, const std::string& label) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(label, 0) != 0) continue;
        const size_t at = line.find_first_not_of(' ', label.size());
        return at == std::string::npos ? std::string() : line.substr(at);
    }
    return "(missing)";
}

bool starts(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// "product of N factors = A", then the time.
bool checked(const std::string& out, const std::string& label, int n) {
    const std::string r = row(out, label), want = "product of " + std::to_string(n) + " factors = A ";
    return starts(r, want) && r.size() > want.size() + 3 && r.compare(r.size() - 3, 3, " ms") == 0;
}

struct Case {
    std::vector<std::string> args;
    int n;
    bool constant_lc;
};

TEST(Lift, BothKindsOfProblemAreLiftedAndChecked) {
    const Case cases[] = {
        {{"--factors", "2", "--degree", "3", "--lc", "0"}, 2, true},
        {{"--factors", "4", "--degree", "5", "--lc", "0", "--prime", "2147483647", "--seed", "7"}, 4, true},
        {{"--factors", "3", "--degree", "4", "--lc", "0", "--prime", "4611686018427387847"}, 3, true},
        {{"--factors", "3", "--degree", "4", "--lc", "2"}, 3, false},
        {{"--factors", "4", "--degree", "3", "--prime", "2147483647"}, 4, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"lift"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun r = run_tool(args);
        SCOPED_TRACE(describe(r));
        EXPECT_TRUE(checked(r.out, "cubic check", c.n));
        if (c.constant_lc)
            EXPECT_TRUE(checked(r.out, "quartic check", c.n));
        else
            EXPECT_EQ(row(r.out, "quartic lift"), "not applicable: A's leading coefficient in x involves y");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(row(r.out, "result:"),
                  std::string("factors multiply to A, cubic") + (c.constant_lc ? " and quartic" : ""));
        EXPECT_TRUE(starts(row(r.out, "problem:"), std::to_string(c.n) + " factors of bidegree "));
    }
}

// The problem and alpha follow the seed.
TEST(Lift, TheSeedFixesTheProblem) {
    auto alpha_line = [](const std::vector<std::string>& extra) {
        std::vector<std::string> args{"lift", "--factors", "2", "--degree", "2", "--lc", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ToolRun r = run_tool(args);
        const size_t at = r.out.find("\nA: ");
        return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find('\n', at + 1) - at);
    };
    EXPECT_FALSE(alpha_line({"--seed", "5"}).empty());
    EXPECT_EQ(alpha_line({"--seed", "5"}), alpha_line({"--seed", "5"}));
    EXPECT_NE(alpha_line({"--seed", "5"}), alpha_line({"--seed", "6"}));
}

// At p = 37 the images of random factors often share a factor: both drivers refuse them with their
// message (on standard error with the libraries' output, on a line of its own) and the run fails.
// Among a few seeds some lift and some do not; each run's verdict matches its output.
TEST(Lift, ImagesThatAreNotCoprimeFailTheRun) {
    int failed = 0, lifted = 0;
    for (int seed = 1; seed <= 8; ++seed) {
        const ToolRun r = run_tool({"lift", "--factors", "4", "--degree", "8", "--lc", "0", "--prime", "37",
                                    "--seed", std::to_string(seed)});
        SCOPED_TRACE(describe(r));
        if (r.status == 0) {
            ++lifted;
            EXPECT_TRUE(checked(r.out, "cubic check", 4));
            EXPECT_TRUE(checked(r.out, "quartic check", 4));
        } else {
            ++failed;
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(starts(row(r.out, "cubic lift"), "HenselLiftCubic returned -1, "));
            EXPECT_TRUE(starts(row(r.out, "quartic lift"), "HenselLiftQuartic returned -1, "));
            EXPECT_EQ(row(r.out, "result:"), "a lift FAILED, cubic and quartic");
            std::istringstream err(r.err);
            int messages = 0;
            for (std::string line; std::getline(err, line);)
                messages += line == "The input factors are not coprime";
            EXPECT_EQ(messages, 2);
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(lifted, 0);
}

TEST(Lift, BadSizesGiveOneLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {"--factors", "1", "--degree", "3"},
        {"--factors", "17", "--degree", "3"},
        {"--factors", "2", "--degree", "0"},
        {"--factors", "2", "--degree", "129"},
        {"--factors", "8", "--degree", "40"},
        {"--factors", "2", "--degree", "3", "--lc", "4"},
        {"--factors", "2", "--degree", "3", "--lc", "-1"},
        {"--factors", "4", "--degree", "8", "--prime", "31"},
        {"--factors", "2", "--degree", "3", "--prime", "33"},
        {"--factors", "2"},
        {"--factors", "2", "--degree", "3", "extra"},
        {"--factors", "two", "--degree", "3"},
    };
    for (const auto& b : bad) {
        std::vector<std::string> args{"lift"};
        args.insert(args.end(), b.begin(), b.end());
        const ToolRun r = run_tool(args);
        SCOPED_TRACE(describe(r));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(starts(r.err, "modp-host: ") && r.err.find('\n') == r.err.size() - 1);
    }
    const ToolRun help = run_tool({"lift", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: modp-host lift --factors N --degree A"), std::string::npos);
}

}  // namespace
}  // namespace modp::test
