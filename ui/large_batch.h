// The question before a batch whose file could grow past 1 GiB.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "generation.h"

namespace zelmar {

// The file size as the question names it, in GB of 10^9 bytes, rounded: one decimal below 10,
// e.g. "約 1.1 GB", whole above, e.g. "約 36 GB".
std::u16string approximateSizeText(std::uint64_t bytes);

// For a batch request that the engine will not refuse and whose file could pass 1 GiB, asks
// (確認, はい/いいえ, いいえ first) with the estimated size; true when the command may go on.
template <class Unit>
bool confirmLargeBatch(HWND mainWindow, const BasicGenerationRequest<Unit>& request);

}  // namespace zelmar
