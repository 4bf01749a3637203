/*
 * Compares what stat finds behind each path, so different spellings or links to one file match,
 * and a path stat cannot examine matches nothing.
 */
#include "same_file.h"

#include <sys/stat.h>

bool SameFile(const char *a, const char *b) {
    struct stat sa, sb;
    if (stat(a, &sa) != 0 || stat(b, &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

const char *InputSameAsOutput(const char *output, const std::vector<const char *> &inputs) {
    for (const char *input : inputs)
        if (input && SameFile(output, input)) return input;
    return nullptr;
}
