// Breadth of coverage of one region by alignments of sufficient mapping quality.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "sam_legacy.h"

// Lowest mapping quality of an alignment that counts as covering.
const int MIN_COVERAGE_MAPQ = 10;

// Context of one measured region line, handed to SetMapq through bam_fetch. Only the
// part of the region that lies on the reference has an entry in covered, so a region
// far beyond the reference's end costs no more than the reference; spans of records
// that lie off the reference (damaged, or hanging over its end) are kept in
// offReference instead.
struct RegionCoverage {
    std::vector<uint8_t> covered;  // one entry per position from max(regionStart, 0), 1 once a qualifying alignment spans it
    int regionStart;               // 0-based, inclusive
    int regionEnd;                 // 0-based, exclusive
    int minMapq;
    std::vector<std::pair<int64_t, int64_t>> offReference;  // half-open spans inside the region, outside covered
};

// Coverage of [start, end) on a reference of refLength positions, nothing marked yet.
// Throws std::bad_alloc when the part on the reference cannot be allocated.
RegionCoverage MakeRegionCoverage(int start, int end, int64_t refLength, int minMapq);

// bam_fetch callback: marks the region positions inside the record's M and D span
// from its position when its mapping quality is at least minMapq. Returns the number
// of positions handled (zero or negative when none).
int SetMapq(const bam1_t *b, void *data);

// Covered positions over the region's full length, divided in single precision; 0
// when the end is not above the start.
float CoveredFraction(const RegionCoverage &coverage);
