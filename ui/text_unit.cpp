#include "text_unit.h"

#include <windows.h>

namespace zelmar {
namespace {

#if defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4996)  // GetVersionExA is the one query that reports the family
#endif
bool askPlatformFamily() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExA(&info);
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}
#if defined(_MSC_VER)
#pragma warning(pop)
#endif

}  // namespace

bool isWideTextPlatform() {
    static const bool wide = askPlatformFamily();  // the family does not change while it runs
    return wide;
}

}  // namespace zelmar
