// flipscan's command line: the options after the three positional arguments.
#pragma once

#include <ostream>

void PrintUsage(std::ostream &out);

// Sets the option globals and numThreads from argv[4] on. On a word that is no
// option, a value option without its value, a negative -j or a -k outside 1..32 it
// writes the usage text and the reason on standard output and returns false.
bool ParseOptions(int argc, char **argv, int &numThreads);
