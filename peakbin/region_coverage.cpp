/*
 * Measures how much of a region is covered: MakeRegionCoverage sets the bounds and zeroed entries,
 * SetMapq then marks one record per call, and CoveredFraction counts the marks at the end. SetMapq
 * splits a record's overlap at the ends of covered and keeps what falls outside as spans. Those
 * spans may overlap until UnionLength merges them for the count, so a position counts once however
 * many records span it.
 */
#include "region_coverage.h"

#include <algorithm>
#include <climits>

#include "record_measures.h"

namespace {

int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// Records come in position order, so a span that meets the last one usually extends it.
void NoteOffReference(RegionCoverage &coverage, int64_t lo, int64_t hi) {
    // Only the last span is tried for merging, so the list can still hold overlaps; UnionLength
    // settles them.
    auto &spans = coverage.offReference;
    if (!spans.empty() && lo >= spans.back().first && lo <= spans.back().second) {
        spans.back().second = std::max(spans.back().second, hi);
    } else {
        spans.emplace_back(lo, hi);
    }
}

// Reference position of covered[0]: the reference has no position below 0.
int64_t CoveredStart(const RegionCoverage &coverage) { return std::max<int64_t>(coverage.regionStart, 0); }

// Takes its argument by value because it sorts. Spans [5,10), [8,12) and [20,22) add 5, 2 and 2,
// giving 9.
int64_t UnionLength(std::vector<std::pair<int64_t, int64_t>> spans) {
    std::sort(spans.begin(), spans.end());
    int64_t length = 0;
    int64_t reached = INT64_MIN;
    for (const auto &[lo, hi] : spans) {
        int64_t from = std::max(lo, reached);
        if (hi > from) length += hi - from;
        reached = std::max(reached, hi);
    }
    return length;
}

}  // namespace

RegionCoverage MakeRegionCoverage(int start, int end, int64_t refLength, int minMapq) {
    RegionCoverage coverage;
    coverage.regionStart = start;
    coverage.regionEnd = end;
    coverage.minMapq = minMapq;
    int64_t first = CoveredStart(coverage);
    int64_t last = std::min<int64_t>(end, refLength);
    // When the region misses the reference, covered stays empty, and SetMapq then files the
    // record's whole overlap as off-reference.
    if (first < last) coverage.covered.assign(static_cast<size_t>(last - first), 0);
    return coverage;
}

int SetMapq(const bam1_t *b, void *data) {
    RegionCoverage &coverage = *static_cast<RegionCoverage *>(data);
    if (static_cast<int>(b->core.qual) < coverage.minMapq) return 0;
    // 64-bit clamping: a span that runs past 2^31 must not wrap into the region.
    int64_t pos = b->core.pos;
    int64_t lo = std::max<int64_t>(coverage.regionStart, pos);
    int64_t hi = std::min<int64_t>(pos + GetTLen(b), coverage.regionEnd);
    if (lo >= hi) return ClampToInt(hi - lo);
    // For region [90,120) on a reference of 100 positions, a record over [95,110) marks entries 5
    // to 9 and notes [100,110), giving 15/30.
    const int64_t coveredStart = CoveredStart(coverage);
    int64_t coveredEnd = coveredStart + static_cast<int64_t>(coverage.covered.size());
    int64_t first = std::max(lo, coveredStart);
    int64_t last = std::min(hi, coveredEnd);
    if (first < last) {
        auto begin = coverage.covered.begin() + (first - coveredStart);
        std::fill(begin, begin + (last - first), 1);
    }
    if (lo < coveredStart) NoteOffReference(coverage, lo, std::min(hi, coveredStart));
    if (hi > coveredEnd) NoteOffReference(coverage, std::max(lo, coveredEnd), hi);
    return ClampToInt(hi - lo);
}

float CoveredFraction(const RegionCoverage &coverage) {
    if (coverage.regionEnd <= coverage.regionStart) return 0;
    // A region holds fewer than 2^32 positions, so a 32-bit count (the quickest to
    // vectorise) cannot wrap.
    uint32_t onReference = 0;
    for (uint8_t entry : coverage.covered) onReference += entry;
    int64_t count = onReference;
    if (!coverage.offReference.empty()) count += UnionLength(coverage.offReference);
    int64_t length = int64_t{coverage.regionEnd} - coverage.regionStart;
    return static_cast<float>(count) / static_cast<float>(length);
}
