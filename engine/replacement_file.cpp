/*
 * Ends an uncommitted replacement when its owner goes away.
 */
#include "replacement_file.h"

namespace zelmar {

// Finds nothing left to do after a commit, which closes the handle.
ReplacementFile::~ReplacementFile() {
    abandonReplacement(*this);
}

}  // namespace zelmar
