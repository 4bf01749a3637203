// Guards against an output path that names one of the run's inputs, which
// opening the output for writing would truncate before it is read.
#pragma once

#include <vector>

// True when both paths name one existing file (same device and inode).
bool SameFile(const char *a, const char *b);

// The first of `inputs` (nulls skipped) that is the same file as `output`, or null.
// Nothing is opened or created; an output that does not exist yet matches nothing.
const char *InputSameAsOutput(const char *output, const std::vector<const char *> &inputs);
