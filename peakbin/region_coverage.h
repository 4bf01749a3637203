// Breadth of coverage of one region by alignments of sufficient mapping quality.
#pragma once

#include <cstdint>
#include <vector>

#include "sam_legacy.h"

// Lowest mapping quality of an alignment that counts as covering.
const int MIN_COVERAGE_MAPQ = 10;

// Context of one measured region line, handed to SetMapq through bam_fetch.
struct RegionCoverage {
    std::vector<int32_t> covered;  // one entry per position, 1 once a qualifying alignment spans it
    int regionStart;               // 0-based, inclusive
    int regionEnd;                 // 0-based, exclusive
    int minMapq;
};

// bam_fetch callback: marks the region positions inside the record's M and D span
// from its position when its mapping quality is at least minMapq. Returns the number
// of positions handled (zero or negative when none).
int SetMapq(const bam1_t *b, void *data);

// Covered entries over the region length, divided in single precision.
float CoveredFraction(const RegionCoverage &coverage);
