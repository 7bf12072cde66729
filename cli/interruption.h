// What an interruption does while zelmar writes a file: SIGINT, SIGTERM and SIGHUP on POSIX, a
// console's Ctrl+C, Ctrl+Break or close on Windows remove the temporary file that holds the
// passwords written so far; the process then ends as the interruption would end it (by the
// signal, status 128 + its number in a shell; with STATUS_CONTROL_C_EXIT on Windows).
#pragma once

namespace zelmar::cli {

void removeTemporaryFilesOnInterruption();

}  // namespace zelmar::cli
