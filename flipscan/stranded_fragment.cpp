/*
 * Matches the k-mers of a query, in both orientations, against a target and edits the anchor sets
 * in place. StoreMatches leaves its set sorted by y, then x, which puts equal anchors side by side
 * as RemoveDuplicates needs. GetChainBox yields the four bounds by which RemoveBox deletes
 * anchors.
 */
#include "stranded_fragment.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "kmer_match.h"

// Coordinates are BLASR DNALength values; all arithmetic on them wraps modulo 2^32.
using Coord = uint32_t;

StrandedFragment::StrandedFragment() : Fragment() {
    x = 4294967295u;
    y = 4294967295u;
    weight = 0;
    length = 0;
    index = 0;
    chainPrev = 0;
    cost = 0;
    above = 0;  // Fragment() leaves -1 here; a resized set carries 0
    chainLength = 0;
    strand = 1;
}

void ClearFragmentSet(std::vector<StrandedFragment> &set) {
    for (size_t i = 0; i < set.size(); i++) {
        set[i].index = static_cast<int>(i);
        set[i].chainPrev = 0;
        set[i].above = -1;  // the chainer never clears a stale value
    }
}

// Mirrors x, turning an anchor's first base into its last base in the other orientation: with qlen
// 100, 10 becomes 89. A second call restores it.
void SwapStrand(std::vector<StrandedFragment> &set, int qlen) {
    const Coord last = static_cast<Coord>(qlen) - 1u;
    for (StrandedFragment &f : set) f.x = last - f.x;
}

void RotateChain(std::vector<StrandedFragment> &chain, int k) {
    if (chain.empty()) return;
    const Coord first = chain.front().x;
    const Coord last = chain.back().x;
    // If x is an anchor's last base, it becomes a first base within the same span: ends 20 and 50
    // with k 11 give pivot 60 and become 40 and 10, still covering bases 10 to 50.
    const Coord pivot = first + last - static_cast<Coord>(k) + 1u;
    for (StrandedFragment &f : chain) f.x = pivot - f.x;
}

void GetChainBox(const std::vector<StrandedFragment> &chain, int k, int box[4]) {
    if (chain.empty()) {
        box[0] = box[1] = box[2] = box[3] = 0;
        return;
    }
    const Coord kk = static_cast<Coord>(k);
    const StrandedFragment &first = chain.front();
    const StrandedFragment &last = chain.back();
    // The box excludes both end anchors. With x as last base, (20, 100) and (50, 130) with k 11
    // give the half-open ranges 21 to 40 in x and 111 to 130 in y.
    box[0] = static_cast<int>(first.x + 1u);
    box[1] = static_cast<int>(last.x + 1u - kk);
    box[2] = static_cast<int>(kk + first.y);
    box[3] = static_cast<int>(last.y);
}

int RemoveBox(std::vector<StrandedFragment> &set, const int box[4]) {
    const Coord x0 = static_cast<Coord>(box[0]), x1 = static_cast<Coord>(box[1]);
    const Coord y0 = static_cast<Coord>(box[2]), y1 = static_cast<Coord>(box[3]);
    size_t c = 0;
    for (size_t i = 0; i < set.size(); i++) {
        const StrandedFragment &f = set[i];
        const bool inside = f.x >= x0 && f.x < x1 && f.y >= y0 && f.y < y1;
        if (inside) continue;
        if (c != i) set[c] = f;
        c++;
    }
    const int removed = static_cast<int>(set.size() - c);
    set.resize(c);
    return removed;
}

int RemoveSparseMatches(std::vector<StrandedFragment> &set, int maxGap) {
    if (set.size() < 3) {
        set.clear();
        return 0;
    }
    const Coord gap = static_cast<Coord>(maxGap);
    const size_t n = set.size();
    // Compacting in the same pass overwrites the entry's predecessor, so its
    // coordinates are carried along instead of a mark vector.
    Coord prevX = set[0].x, prevY = set[0].y;
    size_t c = 1;
    for (size_t i = 1; i + 1 < n; i++) {
        const Coord cx = set[i].x, cy = set[i].y;
        const StrandedFragment &q = set[i + 1];
        // A step down wraps to a huge distance, so it counts as sparse too: 7 - 8 is 4294967295.
        const bool sparse = cx - prevX > gap || cy - prevY > gap || q.x - cx > gap || q.y - cy > gap;
        prevX = cx;
        prevY = cy;
        if (sparse) continue;
        if (c != i) set[c] = set[i];
        c++;
    }
    if (c != n - 1) set[c] = set[n - 1];
    c++;
    set.resize(c);
    return static_cast<int>(n - c);
}

void RemoveDuplicates(std::vector<StrandedFragment> &set) {
    const size_t n = set.size();
    size_t f = 0, fCur = 0;
    while (f < n) {
        assert(fCur <= f && "fCur <= f");
        if (fCur != f) set[fCur] = set[f];
        const Coord x = set[f].x, y = set[f].y;
        for (f++; f < n && set[f].x == x && set[f].y == y; f++) {
        }
        fCur++;
    }
    set.resize(fCur);
}

int RemoveColRowMatches(std::vector<StrandedFragment> &set) {
    const size_t n = set.size();
    size_t i = 0, c = 0;
    while (i < n) {
        // Compares with the head of the run and drops runs of two or more whole. Of (5, 1), (5,
        // 2), (9, 2) the first two go; the third matches neither 5 nor 1 and heads a new run.
        size_t e = i + 1;
        while (e < n && (set[e].x == set[i].x || set[e].y == set[i].y)) e++;
        if (e > i + 1) {
            i = e;
            continue;
        }
        if (c != i) set[c] = set[i];
        c++;
        i++;
    }
    set.resize(c);
    return static_cast<int>(n - c);
}

void StoreMatches(FASTASequence &query, FASTASequence &target, int k, std::vector<StrandedFragment> &set) {
    const int hitLimit = 100;
    TargetKmerList list;
    SequenceToKmerList(target, k, list);

    StoreKmerMatches(query, list, set, hitLimit);
    for (StrandedFragment &f : set) {
        f.weight = static_cast<unsigned int>(k);
        f.length = static_cast<unsigned int>(k);
        f.strand = 0;
    }

    std::vector<unsigned char> rcBases(query.length);
    ReverseComplementBases(query.seq, query.length, rcBases.data());
    // A separate set, because each labelling loop marks its whole set with one strand.
    std::vector<StrandedFragment> rcSet;
    StoreKmerMatches(rcBases.data(), query.length, list, rcSet, hitLimit);
    const Coord qlen = query.length;
    for (StrandedFragment &f : rcSet) {
        f.weight = static_cast<unsigned int>(k);
        f.length = static_cast<unsigned int>(k);
        f.strand = 1;
        // The start of the same bases in the query as given: with qlen 100 and k 11, 79 becomes
        // 10.
        f.x = qlen - f.x - static_cast<Coord>(k);
    }

    set.insert(set.begin(), rcSet.begin(), rcSet.end());
    std::sort(set.begin(), set.end(), StrandedLexicographicFragmentSort());
}
