// Reads the dynamic symbol table and the needed-library list of a shared object from its file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modp::test {

struct DynSymbol {
    std::string name;
    unsigned type;  // STT_FUNC, STT_OBJECT, ...
    unsigned bind;  // STB_GLOBAL, STB_WEAK, ...
    unsigned visibility;
    bool defined;   // st_shndx != SHN_UNDEF
    uint64_t size;
};

// Empty on a file that cannot be read as a 64-bit ELF object; error then says why.
std::vector<DynSymbol> read_dynamic_symbols(const std::string& path, std::string* error);
std::vector<std::string> read_needed_libraries(const std::string& path, std::string* error);

}  // namespace modp::test
