/*
 * Turns the option words into global settings and a thread count. ParseOptions first resets its
 * defaults, then walks the words once, and checks the numeric ranges only after the loop, so the
 * last of a repeated option is the one tested. Each rejection goes through Refuse, which prints
 * the usage text before the reason and returns the false that ParseOptions passes on.
 */
#include "command_line.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "worker.h"

namespace {

// k-mer codes are 64 bits wide, two bits per base.
const int MAX_WORD_SIZE = 32;

// strtol stops at the first character that is no digit: "12x" reads as 12 and "abc" as 0, which
// for -k the range check then refuses.
int ReadNumber(const char *text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

bool Refuse(const std::string &reason) {
    PrintUsage(std::cout);
    std::cout << std::endl << reason << std::endl;
    return false;
}

}  // namespace

void PrintUsage(std::ostream &out) {
    out << " Usage: flipscan sam genome output " << std::endl
        << "   -j (int) Use n cores." << std::endl
        << "   -f   Sam is fofn of sam files." << std::endl
        << "   -w (int) Expand reference by window." << std::endl
        << "   -r   Allow reverse complement." << std::endl
        << "   -d   Make dotplot" << std::endl
        << "   -k (int) Use k for matching ( k <= 15). " << std::endl
        << "   --noClip  Do not clip" << std::endl;
}

// wordSize gets no default here: without -k it keeps the value it had before the call, and the
// range check at the end covers that value too.
bool ParseOptions(int argc, char **argv, int &numThreads) {
    isFofn = false;
    makeRC = false;
    makeDotplot = false;
    doSoftClip = true;
    window = 0;
    numThreads = 1;
    for (int i = 4; i < argc; ++i) {
        const char *word = argv[i];
        int *valueOf = nullptr;
        if (std::strcmp(word, "-j") == 0) {
            valueOf = &numThreads;
        } else if (std::strcmp(word, "-f") == 0) {
            isFofn = true;
        } else if (std::strcmp(word, "-r") == 0) {
            makeRC = true;
        } else if (std::strcmp(word, "-d") == 0) {
            makeDotplot = true;
        } else if (std::strcmp(word, "-w") == 0) {
            valueOf = &window;
        } else if (std::strcmp(word, "--noClip") == 0) {
            doSoftClip = false;
        } else if (std::strcmp(word, "-k") == 0) {
            valueOf = &wordSize;
        } else {
            return Refuse(std::string("Error with option ") + word);
        }
        if (valueOf) {
            // The value word is consumed here, so the loop does not take it for an option; "-w -5"
            // sets window to -5.
            if (i + 1 >= argc) return Refuse(std::string("Option ") + word + " needs a value.");
            *valueOf = ReadNumber(argv[++i]);
        }
    }
    if (numThreads < 0) return Refuse("Option -j needs a thread count of 0 or more.");
    if (wordSize < 1 || wordSize > MAX_WORD_SIZE) return Refuse("Option -k needs a k-mer size from 1 to 32.");
    return true;
}
