/*
 * Handles the arguments with plain C output, so it needs no application object. Requested text
 * goes to stdout, while refusals and their usage line go to stderr. The caller must test for -1
 * before treating the result as an exit status.
 */
#include "components/CommandLine.h"

#include <cstdio>
#include <cstring>

namespace {

void printUsageLine(std::FILE* to, const ProgramUsage& usage)
{
    std::fprintf(to, "Usage: %s [--help | --version]\n", usage.command);
}

} // namespace

int answerCommandLine(int argc, const char* const* argv, const ProgramUsage& usage)
{
    // Also covers an argc of 0, so argv[1] is read only when it exists.
    if (argc <= 1)
        return -1;
    const char* argument = argv[1];
    if (argc == 2 && std::strcmp(argument, "--version") == 0) {
        std::printf("%s (%s) %s\n", usage.command, usage.name, RUVEX_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argument, "--help") == 0) {
        printUsageLine(stdout, usage);
        std::printf("\n%s %s\n%s\n", usage.name, RUVEX_VERSION, usage.description);
        std::printf("  --help     show this text and exit\n"
                    "  --version  show the version and exit\n");
        return 0;
    }
    // Qt's own options (-platform, -style...) are refused too: the program
    // takes no argument, and a stray one must not open a window unnoticed.
    const char* refused = nullptr;
    // Finds the first unknown argument: "--help -style" names "-style", while "--help --version"
    // finds none and gets the one-option message.
    for (int i = 1; i < argc && !refused; ++i)
        if (std::strcmp(argv[i], "--version") != 0 && std::strcmp(argv[i], "--help") != 0)
            refused = argv[i];
    if (refused)
        std::fprintf(stderr, "%s: unknown argument '%s'\n", usage.command, refused);
    else
        std::fprintf(stderr, "%s: one option at a time\n", usage.command);
    printUsageLine(stderr, usage);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", usage.command);
    return 2;
}
