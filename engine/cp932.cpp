/*
 * Converts UTF-16 to code page 932 unit by unit, through a table indexed by the unit and built on
 * first use. Size 0 marks a unit without a form: conversion writes '?' for it, while the queries
 * report it, so a caller can refuse the text beforehand.
 */
#include "cp932.h"

#include <memory>

namespace zelmar {

const Cp932Table& cp932Table() {
    // On the heap: the table is too large for a thread's stack.
    static const std::unique_ptr<const Cp932Table> table = [] {
        auto built = std::make_unique<Cp932Table>();
        detail::fillCp932Table(*built);
        return built;
    }();
    return *table;
}

void appendCp932(std::string& out, std::u16string_view text) {
    const Cp932Table& table = cp932Table();
    for (const char16_t unit : text) {
        const Cp932Code& code = table[unit];
        if (code.size == 0) {
            out.push_back('?');
        } else {
            out.append(code.bytes.data(), code.size);
        }
    }
}

std::string toCp932(std::u16string_view text) {
    std::string bytes;
    // Two bytes are the most a unit takes, so three units reserve six and appending never
    // reallocates.
    bytes.reserve(text.size() * 2);
    appendCp932(bytes, text);
    return bytes;
}

bool fitsCp932(char16_t unit) {
    return cp932Table()[unit].size != 0;
}

std::size_t findUnitWithoutCp932(std::u16string_view text) {
    const Cp932Table& table = cp932Table();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (table[text[i]].size == 0) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

bool isCp932Representable(std::u16string_view text) {
    // Empty text has no such unit, so it counts as representable.
    return findUnitWithoutCp932(text) == std::u16string_view::npos;
}

}  // namespace zelmar
