/*
 * Cleans up an unfinished replacement on destruction and names its temporary file, as list.txt.tmp
 * for list.txt.
 */
#include "replacement_file.h"

namespace zelmar {

ReplacementFile::~ReplacementFile() {
    abandonReplacement(*this);
}

std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

}  // namespace zelmar
