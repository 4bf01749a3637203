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

bool CodeLess(const KmerPosition &a, const KmerPosition &b) {
    return a.code < b.code || (a.code == b.code && a.pos < b.pos);
}

}  // namespace

void SequenceToKmerList(const FASTASequence &target, int k, TargetKmerList &list) {
    list.k = k;
    list.tuples.clear();
    if (!ValidK(k) || target.length < static_cast<uint32_t>(k)) return;
    list.tuples.reserve(target.length - static_cast<uint32_t>(k) + 1);
    ForEachKmer(target.seq, target.length, k,
                [&](uint32_t pos, uint64_t code) { list.tuples.push_back(KmerPosition{code, pos}); });
    std::sort(list.tuples.begin(), list.tuples.end(), CodeLess);
}

void StoreKmerMatches(const unsigned char *bases, uint32_t length, const TargetKmerList &list,
                      std::vector<StrandedFragment> &anchors, int hitLimit) {
    const int k = list.k;
    if (!ValidK(k) || hitLimit < 1 || list.tuples.empty() || length < static_cast<uint32_t>(k)) return;
    const size_t limit = static_cast<size_t>(hitLimit);
    const auto begin = list.tuples.begin(), end = list.tuples.end();
    ForEachKmer(bases, length, k, [&](uint32_t pos, uint64_t code) {
        auto lo = std::lower_bound(begin, end, code, [](const KmerPosition &t, uint64_t c) { return t.code < c; });
        if (lo == end || lo->code != code) return;
        // Bound the scan for the end of the run by the limit, so a k-mer repeated
        // thousands of times costs no more than one within the limit.
        auto stop = static_cast<size_t>(end - lo) > limit ? lo + static_cast<std::ptrdiff_t>(limit) + 1 : end;
        auto hi = std::upper_bound(lo, stop, code, [](uint64_t c, const KmerPosition &t) { return c < t.code; });
        if (static_cast<size_t>(hi - lo) > limit) return;
        for (auto it = lo; it != hi; ++it) {
            StrandedFragment f;
            f.x = pos;
            f.y = it->pos;
            f.above = -1;
            anchors.push_back(f);
        }
    });
}

void StoreKmerMatches(const FASTASequence &query, const TargetKmerList &list,
                      std::vector<StrandedFragment> &anchors, int hitLimit) {
    StoreKmerMatches(query.seq, query.length, list, anchors, hitLimit);
}

void ReverseComplementBases(const unsigned char *bases, uint32_t length, unsigned char *dest) {
    for (uint32_t i = 0; i < length; i++) dest[length - 1 - i] = ReverseComplementNuc[bases[i]];
}
