// The division trap: how a routine that meets a zero or too-small divisor stops the process.
#pragma once

extern "C" {
extern int __int128zero;  // always 0, never written by the libraries
extern int __int128junk;  // receives the trap's quotient; never read
}

namespace modp::arith {

// Computes 128 / __int128zero with a signed 32-bit division and stores it in __int128junk. On
// x86-64 the division raises the divide fault, which ends the process.
void division_trap();

}  // namespace modp::arith
