// How strong an entropy is, in five bands: the window's strength row and zelmar's --entropy
// name the same band for the same bits, each in its own words.
#pragma once

namespace zelmar {

enum class StrengthBand { Dangerous, VeryWeak, Weak, Strong, VeryStrong };

// The bands of KeePassXC's password quality (src/core/PasswordHealth.cpp,
// PasswordHealth::quality()): Bad at 0 bits or less, Poor below 40, Weak below 75, Good below
// 100, Excellent from 100.
constexpr StrengthBand strengthBandOf(double bits) {
    if (bits <= 0) {
        return StrengthBand::Dangerous;
    }
    if (bits < 40) {
        return StrengthBand::VeryWeak;
    }
    if (bits < 75) {
        return StrengthBand::Weak;
    }
    if (bits < 100) {
        return StrengthBand::Strong;
    }
    return StrengthBand::VeryStrong;
}

}  // namespace zelmar
