/*
 * Reads a whole shared object into a byte vector and picks tables out of it through the section
 * headers. Both public readers load first, find their section by type, then follow sh_link to the
 * string table holding the names. Section pointers point into that vector, so names are copied
 * into strings before it is destroyed.
 */
#include "support/elf_symbols.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace modp::test {

namespace {

// The size test runs first, so the magic and class bytes are in range and later header reads at
// offset 0 cannot yield null.
bool load(const std::string& path, std::vector<char>& bytes, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open " + path;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof(Elf64_Ehdr) || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0 ||
        bytes[EI_CLASS] != ELFCLASS64) {
        *error = path + " is not a 64-bit ELF file";
        return false;
    }
    return true;
}

// Null when a T at off would run past the end; a 64-byte header in a 64-byte file still fits, as 0
// + 64 <= 64.
template <class T>
const T* at(const std::vector<char>& b, uint64_t off) {
    return off + sizeof(T) <= b.size() ? reinterpret_cast<const T*>(b.data() + off) : nullptr;
}

const Elf64_Shdr* section(const std::vector<char>& b, unsigned i) {
    auto eh = at<Elf64_Ehdr>(b, 0);
    return at<Elf64_Shdr>(b, eh->e_shoff + uint64_t(i) * eh->e_shentsize);
}

const Elf64_Shdr* find_section(const std::vector<char>& b, uint32_t type) {
    auto eh = at<Elf64_Ehdr>(b, 0);
    for (unsigned i = 0; i < eh->e_shnum; ++i) {
        auto sh = section(b, i);
        if (sh && sh->sh_type == type) return sh;
    }
    return nullptr;
}

std::string str_at(const std::vector<char>& b, const Elf64_Shdr* strtab, uint64_t off) {
    uint64_t p = strtab->sh_offset + off;
    if (p >= b.size()) return {};
    // strnlen stops at the buffer's end, so a name without a terminator is cut there.
    return std::string(b.data() + p, strnlen(b.data() + p, b.size() - p));
}

}  // namespace

std::vector<DynSymbol> read_dynamic_symbols(const std::string& path, std::string* error) {
    std::vector<char> b;
    std::vector<DynSymbol> out;
    if (!load(path, b, error)) return out;
    const Elf64_Shdr* dynsym = find_section(b, SHT_DYNSYM);
    if (!dynsym) {
        *error = path + " has no dynamic symbol table";
        return out;
    }
    const Elf64_Shdr* strtab = section(b, dynsym->sh_link);
    // Entry 0 of an ELF symbol table is reserved, so reading starts at the second: a 72-byte
    // section of 24-byte entries gives two symbols.
    for (uint64_t off = dynsym->sh_offset + sizeof(Elf64_Sym); off + sizeof(Elf64_Sym) <= dynsym->sh_offset + dynsym->sh_size;
         off += sizeof(Elf64_Sym)) {
        auto s = at<Elf64_Sym>(b, off);
        if (!s) break;
        out.push_back({str_at(b, strtab, s->st_name), ELF64_ST_TYPE(s->st_info), ELF64_ST_BIND(s->st_info),
                       ELF64_ST_VISIBILITY(s->st_other), s->st_shndx != SHN_UNDEF, s->st_size});
    }
    return out;
}

std::vector<std::string> read_needed_libraries(const std::string& path, std::string* error) {
    std::vector<char> b;
    std::vector<std::string> out;
    if (!load(path, b, error)) return out;
    const Elf64_Shdr* dyn = find_section(b, SHT_DYNAMIC);
    // Without a dynamic section the list is empty and error stays untouched.
    if (!dyn) return out;
    const Elf64_Shdr* strtab = section(b, dyn->sh_link);
    for (uint64_t off = dyn->sh_offset; off + sizeof(Elf64_Dyn) <= dyn->sh_offset + dyn->sh_size; off += sizeof(Elf64_Dyn)) {
        auto d = at<Elf64_Dyn>(b, off);
        if (!d || d->d_tag == DT_NULL) break;
        if (d->d_tag == DT_NEEDED) out.push_back(str_at(b, strtab, d->d_un.d_val));
    }
    return out;
}

}  // namespace modp::test
