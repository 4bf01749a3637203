#include "kmer_match.h"

#include <algorithm>
#include <array>

#include <pbdata/NucConversion.hpp>

namespace {

// 2-bit code of A, C, G, T in either case; -1 for every other byte (N included),
// which ends a run of valid k-mers.
constexpr std::array<int8_t, 256> MakeBaseCodes() {
    std::array<int8_t, 256> codes{};
    for (int c = 0; c < 256; c++) codes[static_cast<size_t>(c)] = -1;
    codes['A'] = codes['a'] = 0;
    codes['C'] = codes['c'] = 1;
    codes['G'] = codes['g'] = 2;
    codes['T'] = codes['t'] = 3;
    return codes;
}
constexpr std::array<int8_t, 256> BASE_CODES = MakeBaseCodes();

uint64_t KmerMask(int k) { return k >= 32 ? ~uint64_t{0} : (uint64_t{1} << (2 * k)) - 1; }

bool ValidK(int k) { return k >= 1 && k <= 32; }

// Calls visit(position, code) for every k-mer of bases that has only A, C, G, T,
// in position order; the code is rolled, so each base is read once.
template <typename Visit>
void ForEachKmer(const unsigned char *bases, uint32_t length, int k, Visit visit) {
    const uint64_t mask = KmerMask(k);
    const uint32_t kk = static_cast<uint32_t>(k);
    uint64_t code = 0;
    uint32_t valid = 0;  // length of the run of valid bases ending at i
    for (uint32_t i = 0; i < length; i++) {
        const int8_t b = BASE_CODES[bases[i]];
        if (b < 0) {
            valid = 0;
            code = 0;
            continue;
        }
        code = ((code << 2) | static_cast<uint64_t>(b)) & mask;
        if (++valid >= kk) visit(i + 1 - kk, code);
    }
}

// Enough buckets for a load of at most one half (at most 2^31 buckets, so bucket
// numbers stay 32-bit); no more than the codes of k bases.
int BucketBits(uint64_t kmers, int k) {
    int bits = 1;
    while (bits < 31 && (uint64_t{1} << bits) < 2 * kmers) bits++;
    return bits >= 2 * k ? 2 * k : bits;
}

int BitsFor(uint32_t spread) {
    int bits = 0;
    while (bits < 32 && (spread >> bits) != 0) bits++;
    return bits;
}

// Sorts set by (major, minor) ascending, both unsigned 32-bit, keeping the order of
// equal pairs: a least-significant-digit radix sort of the pair packed into the bits
// that its spread over the set needs, a few linear passes where a comparison sort
// takes n log n steps. On a set without two equal pairs the result is the one any
// sort by the same order gives. The passes move words of key and position; the
// anchors move once, at the end.
template <typename Major, typename Minor>
void SortByPair(std::vector<StrandedFragment> &set, AnchorSortBuffers &s, Major major, Minor minor) {
    const size_t n = set.size();
    if (n < 2) return;
    uint32_t majorMin = major(set[0]), majorMax = majorMin, minorMin = minor(set[0]), minorMax = minorMin;
    bool minorAscends = true;
    for (size_t i = 0; i < n; i++) {
        const StrandedFragment &a = set[i];
        majorMin = std::min(majorMin, major(a));
        majorMax = std::max(majorMax, major(a));
        minorMin = std::min(minorMin, minor(a));
        minorMax = std::max(minorMax, minor(a));
        if (i > 0 && minor(a) < minor(set[i - 1])) minorAscends = false;
    }
    // A set already in minor order, as fresh k-mer matches are in x, needs the stable
    // sort by major alone.
    const int minorBits = minorAscends ? 0 : BitsFor(minorMax - minorMin);
    const int keyBits = minorBits + BitsFor(majorMax - majorMin);
    const int indexBits = BitsFor(static_cast<uint32_t>(std::min<size_t>(n - 1, UINT32_MAX)));
    if (n > UINT32_MAX || keyBits + indexBits > 64) {
        std::stable_sort(set.begin(), set.end(), [&](const StrandedFragment &a, const StrandedFragment &b) {
            return major(a) != major(b) ? major(a) < major(b) : !minorAscends && minor(a) < minor(b);
        });
        return;
    }
    std::vector<uint64_t> &words = s.words, &buffer = s.wordBuffer;
    words.resize(n);
    buffer.resize(n);
    const uint64_t indexMask = (uint64_t{1} << indexBits) - 1;
    for (size_t i = 0; i < n; i++) {
        uint64_t key = major(set[i]) - majorMin;
        if (!minorAscends) key = (key << minorBits) | (minor(set[i]) - minorMin);
        words[i] = key << indexBits | i;
    }
    constexpr int DIGIT_BITS = 11;
    constexpr uint64_t DIGIT_MASK = (uint64_t{1} << DIGIT_BITS) - 1;
    for (int shift = indexBits; shift < indexBits + keyBits; shift += DIGIT_BITS) {
        uint32_t start[DIGIT_MASK + 2] = {};
        for (uint64_t w : words) start[((w >> shift) & DIGIT_MASK) + 1]++;
        for (size_t d = 0; d <= DIGIT_MASK; d++) start[d + 1] += start[d];
        for (uint64_t w : words) buffer[start[(w >> shift) & DIGIT_MASK]++] = w;
        words.swap(buffer);
    }
    std::vector<StrandedFragment> &sorted = s.anchors;
    sorted.resize(n);
    for (size_t i = 0; i < n; i++) sorted[i] = set[words[i] & indexMask];
    set.swap(sorted);
}

}  // namespace

// A counting sort by bucket in two passes over the target, the first counting, the
// second placing each k-mer at its bucket's cursor, in position order, so the order
// within a bucket is the order along the target. The buckets are sized for the most
// k-mers the target can have.
void SequenceToKmerList(const FASTASequence &target, int k, TargetKmerList &list) {
    list.k = k;
    list.bucketBits = 0;
    list.tuples.clear();
    list.bucketStart.clear();
    if (!ValidK(k) || target.length < static_cast<uint32_t>(k)) return;
    const uint32_t most = target.length - static_cast<uint32_t>(k) + 1;
    const int bits = BucketBits(most, k);
    const size_t buckets = size_t{1} << bits;
    std::vector<uint32_t> &start = list.bucketStart;
    start.assign(buckets + 1, 0);
    uint32_t count = 0;
    ForEachKmer(target.seq, target.length, k, [&](uint32_t, uint64_t code) {
        start[KmerBucket(code, k, bits) + 1]++;
        count++;
    });
    if (count == 0) {
        start.clear();
        return;
    }
    list.bucketBits = bits;
    for (size_t b = 0; b < buckets; b++) start[b + 1] += start[b];
    list.tuples.resize(count);
    KmerPosition *tuples = list.tuples.data();
    ForEachKmer(target.seq, target.length, k, [&](uint32_t pos, uint64_t code) {
        tuples[start[KmerBucket(code, k, bits)]++] = KmerPosition{code, pos};
    });
    // Placing moved each bucket's cursor to the next bucket's start; one shift back
    // restores the starts.
    for (size_t b = buckets; b > 0; b--) start[b] = start[b - 1];
    start[0] = 0;
}

void StoreKmerMatches(const unsigned char *bases, uint32_t length, const TargetKmerList &list,
                      std::vector<StrandedFragment> &anchors, int hitLimit) {
    const int k = list.k;
    if (!ValidK(k) || hitLimit < 1 || list.tuples.empty() || length < static_cast<uint32_t>(k)) return;
    const uint32_t limit = static_cast<uint32_t>(hitLimit);
    const int bits = list.bucketBits;
    const KmerPosition *tuples = list.tuples.data();
    const uint32_t *start = list.bucketStart.data();
    // One anchor made up front; each match copies it with its own x and y.
    StrandedFragment match;
    match.above = -1;
    ForEachKmer(bases, length, k, [&](uint32_t pos, uint64_t code) {
        const uint32_t b = KmerBucket(code, k, bits);
        const uint32_t end = start[b + 1];
        // Count the occurrences up to one past the limit, so a k-mer repeated
        // thousands of times costs no more than one within it.
        uint32_t first = end, hits = 0;
        for (uint32_t i = start[b]; i < end; i++) {
            if (tuples[i].code != code) continue;
            if (hits++ == 0) first = i;
            if (hits > limit) return;
        }
        match.x = pos;
        for (uint32_t i = first; hits > 0; i++) {
            if (tuples[i].code != code) continue;
            match.y = tuples[i].pos;
            anchors.push_back(match);
            hits--;
        }
    });
}

void StoreKmerMatches(const FASTASequence &query, const TargetKmerList &list,
                      std::vector<StrandedFragment> &anchors, int hitLimit) {
    StoreKmerMatches(query.seq, query.length, list, anchors, hitLimit);
}

void SortByDiagonal(std::vector<StrandedFragment> &set, AnchorSortBuffers &s) {
    SortByPair(
        set, s, [](const StrandedFragment &a) { return (a.y - a.x) ^ 0x80000000u; },
        [](const StrandedFragment &a) { return a.x; });
}

void SortByYThenX(std::vector<StrandedFragment> &set, AnchorSortBuffers &s) {
    SortByPair(
        set, s, [](const StrandedFragment &a) { return a.y; }, [](const StrandedFragment &a) { return a.x; });
}

void ReverseComplementBases(const unsigned char *bases, uint32_t length, unsigned char *dest) {
    for (uint32_t i = 0; i < length; i++) dest[length - 1 - i] = ReverseComplementNuc[bases[i]];
}
