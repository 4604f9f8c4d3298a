// modp-host: a command-line host for the modp libraries. It builds host objects with the host
// stand-in, loads the libraries with dlopen and calls their exports as a computer-algebra system
// would, end to end.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "errors.h"
#include "libraries.h"
#include "output.h"

using namespace modp_host_tool;

namespace {

constexpr const char* kHelp =
    "usage: modp-host [--lib-dir DIR] COMMAND [ARGS]\n"
    "\n"
    "A host for the modp libraries: it builds host objects, loads the libraries with dlopen\n"
    "and drives them end to end.\n"
    "\n"
    "commands:\n"
    "  interp EXPR --vars x,y,...   recover EXPR by sparse interpolation of its black box\n"
    "  random --vars N --terms T --degree D\n"
    "                               interpolate a random sparse polynomial, with stage times\n"
    "  toeplitz-det T0,T1,... --ia I --ib J\n"
    "                               a symmetric Toeplitz determinant as a polynomial in x, y\n"
    "  lift --factors N --degree A  lift a random bivariate factorisation with both drivers\n"
    "\n"
    "  --lib-dir DIR   load the libraries from DIR (also MODP_HOST_LIB_DIR); by default from\n"
    "                  ../lib beside the binary, the binary's folder, then the build's lib/\n"
    "\n"
    "'modp-host COMMAND --help' describes a command. Results go to standard output, progress\n"
    "and whatever the libraries print go to standard error. Exit status: 0 done, 1 failed,\n"
    "2 bad input.\n";

// Takes the arguments by value because it removes each one as it is used; a command sees only what
// follows its own name.
int dispatch(std::vector<std::string> argv) {
    std::string lib_dir;
    // Global options come before the command.
    while (!argv.empty() && argv[0].rfind("--lib-dir", 0) == 0) {
        // A repeated option replaces the earlier folder.
        if (argv[0] == "--lib-dir") {
            if (argv.size() < 2) throw UsageError("option --lib-dir needs a value");
            lib_dir = argv[1];
            argv.erase(argv.begin(), argv.begin() + 2);
        } else if (argv[0].rfind("--lib-dir=", 0) == 0) {
            lib_dir = argv[0].substr(10);
            argv.erase(argv.begin());
        } else {
            // Something like --lib-dirx passes the prefix test but is neither form. Leaving the
            // loop lets it be reported below as an unknown command.
            break;
        }
        // An empty folder has to be refused here, because to Libraries an empty string means that
        // no folder was given.
        if (lib_dir.empty()) throw UsageError("option --lib-dir needs a folder");
    }
    if (argv.empty()) throw UsageError("no command given (see modp-host --help)");
    const std::string command = argv[0];
    argv.erase(argv.begin());
    // Help is answered before Libraries is built, so it needs no library folder.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kHelp, results());
        return 0;
    }
    // Building this opens nothing; libraries are loaded on first use. It outlives the command's
    // run, which keeps the function addresses valid throughout.
    Libraries libs(lib_dir);
    if (command == "interp") return run_interp(argv, libs);
    if (command == "random") return run_random(argv, libs);
    if (command == "toeplitz-det") return run_toeplitz(argv, libs);
    if (command == "lift") return run_lift(argv, libs);
    throw UsageError("unknown command " + quoted(command) + " (see modp-host --help)");
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before any library is loaded or any result written, or library output could land
    // among the results.
    if (!separate_library_output()) {
        std::fprintf(stderr, "modp-host: cannot arrange standard output: %s\n", std::strerror(errno));
        return kStatusFailure;
    }
    int status;
    // Bad input ends with kStatusUsage, and the other exceptions caught here with kStatusFailure.
    // bad_alloc is itself a std::exception, so its handler must stand before the general one.
    try {
        status = dispatch(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "modp-host: %s\n", e.what());
        status = kStatusUsage;
    } catch (const Failure& e) {
        std::fprintf(stderr, "modp-host: %s\n", e.what());
        status = kStatusFailure;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "modp-host: out of memory\n");
        status = kStatusFailure;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "modp-host: %s\n", e.what());
        status = kStatusFailure;
    }
    std::fflush(stdout);
    // Results are buffered, so a full disk may show only at this flush. It turns a status of 0
    // into failure but does not replace an earlier error status.
    if (std::fflush(results()) != 0) status = status ? status : kStatusFailure;
    return status;
}
