#pragma once

// What each program answers on its command line before any window or display
// connection exists: "--version" and "--help" print and end the program, any
// other argument is refused. Without arguments the program starts as usual.
struct ProgramUsage {
    const char* command;     // the executable's name, "RUVEX38"
    const char* name;        // "Ruvex Vehicle Manager"
    const char* description; // a few lines for --help, each ended by a newline
};

// The exit status to end the program with (0 after --version or --help, 2
// after a refused argument), or -1 when there was no argument and the program
// goes on to open its window.
int answerCommandLine(int argc, const char* const* argv, const ProgramUsage& usage);
