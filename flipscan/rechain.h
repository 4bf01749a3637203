// Re-chaining test: a candidate flipped into forward read coordinates and chained
// together with the forward anchors outside its box.
#pragma once

#include <vector>

#include "stranded_fragment.h"

int TestFragmentSet(std::vector<StrandedFragment> &forwardSet, int k, int readLength,
                    std::vector<StrandedFragment> &candidate);
