/*
 * Hands the arguments after the program's name to RunTool.
 */
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
    return tolescope::cli::RunTool(tolescope::cli::Args(argv + 1, argv + argc), std::cout, std::cerr);
}
