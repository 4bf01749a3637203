#include "region_coverage.h"

#include <algorithm>

#include "record_measures.h"

int SetMapq(const bam1_t *b, void *data) {
    RegionCoverage &coverage = *static_cast<RegionCoverage *>(data);
    if (static_cast<int>(b->core.qual) < coverage.minMapq) return 0;
    // 64-bit clamping: a span that runs past 2^31 must not wrap into the region.
    int64_t pos = b->core.pos;
    int64_t lo = std::max<int64_t>(coverage.regionStart, pos);
    int64_t hi = std::min<int64_t>(pos + GetTLen(b), coverage.regionEnd);
    if (lo < hi) {
        auto first = coverage.covered.begin() + (lo - coverage.regionStart);
        std::fill(first, first + (hi - lo), 1);
    }
    return static_cast<int>(hi - lo);
}

float CoveredFraction(const RegionCoverage &coverage) {
    int32_t count = 0;
    for (int32_t entry : coverage.covered) count += entry;
    int32_t length = coverage.regionEnd - coverage.regionStart;
    return static_cast<float>(count) / static_cast<float>(length);
}
