// Candidate inversion chains cut out of reverse-complement anchors at diagonal jumps.
#pragma once

#include <vector>

#include "stranded_fragment.h"

void CreateCandidateInversionChains(std::vector<StrandedFragment> &set, int k, int readLength, int minSize,
                                    std::vector<std::vector<StrandedFragment>> &candidates);
