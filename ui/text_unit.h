// The one place that picks the text unit of the platform: char16_t (UTF-16) on the wide-text
// platform, char (code page 932 bytes) on the byte-text platform.
#pragma once

namespace zelmar {

// True on the NT family (windows hold wide text): the wide-text path. Asked of the system once
// per run.
bool isWideTextPlatform();

// Calls body.template operator()<Unit>() with the platform's text unit, e.g.
//     withPlatformTextUnit([&]<class Unit>() { load<Unit>(dialog); });
template <class Body>
decltype(auto) withPlatformTextUnit(Body&& body) {
    if (isWideTextPlatform()) {
        return body.template operator()<char16_t>();
    }
    return body.template operator()<char>();
}

}  // namespace zelmar
