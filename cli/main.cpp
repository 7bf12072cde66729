// zelmar: the generator of Zelmarquintos on the command line.
#include "platform.h"
#include "run.h"

int main(int argc, char** argv) {
    return zelmar::cli::runZelmar(zelmar::cli::programArguments(argc, argv));
}
