/*
 * Derives its figures by decoding a record's packed CIGAR words: length sums and accuracy walk the
 * whole array, while clipping looks only at its ends. The sums select operations by code, so any
 * code not named in the enum adds nothing. A separate group of functions maps positions to bins by
 * integer division and raises byte bins to the highest quality seen.
 */
#include "record_measures.h"

namespace {

enum : int { OP_M = 0, OP_I = 1, OP_D = 2, OP_S = 4, OP_H = 5 };

inline const uint32_t *Cigar(const bam1_t *b) {
    // The CIGAR words start right after the read name in the record's data, and l_qname counts the
    // name's padding.
    return reinterpret_cast<const uint32_t *>(b->data + b->core.l_qname);
}
// The low 4 bits are the operation and the upper 28 its length: 804 is 50 * 16 + 4, a soft clip of
// 50.
inline int Op(uint32_t word) { return static_cast<int>(word & 0xF); }
inline int OpLen(uint32_t word) { return static_cast<int>(word >> 4); }

}  // namespace

int GetTLen(const bam1_t *b) {
    const uint32_t *cigar = Cigar(b);
    int len = b->core.n_cigar;
    uint32_t tlen = 0;  // wraps instead of overflowing for sums beyond the 32-bit range
    for (int i = 0; i < len; i++) {
        int op = Op(cigar[i]);
        if (op == OP_M || op == OP_D) tlen += cigar[i] >> 4;
    }
    return static_cast<int>(tlen);
}

int GetQLen(const bam1_t *b) {
    const uint32_t *cigar = Cigar(b);
    int len = b->core.n_cigar;
    uint32_t qlen = 0;
    for (int i = 0; i < len; i++) {
        // Codes 0 and 1 are M and I, so one comparison selects both.
        if (Op(cigar[i]) <= OP_I) qlen += cigar[i] >> 4;
    }
    return static_cast<int>(qlen);
}

int GetStrand(const bam1_t *b) { return (b->core.flag >> 4) & 1; }

int GetClipping(const bam1_t *b, int &leftClip, int &rightClip) {
    rightClip = 0;
    leftClip = 0;
    const uint32_t *cigar = Cigar(b);
    int len = b->core.n_cigar;
    if (len == 0) return 0;
    int first = Op(cigar[0]) == OP_H ? 1 : 0;
    if (first == 1 && len == 1) return 0;
    if (Op(cigar[first]) == OP_S) leftClip = OpLen(cigar[first]);
    if (first < len - 1) {
        int last = len - 1;
        if (Op(cigar[last]) == OP_H) {
            // A word must remain between first and the trailing hard clip. In 10S5H word 0 is
            // already the left clip, so the right stays 0; in 10S80M7S5H last moves back to 7S.
            if (first < len - 2) {
                last = len - 2;
            } else {
                return 0;
            }
        }
        if (Op(cigar[last]) == OP_S) rightClip = OpLen(cigar[last]);
    }
    return 0;
}

float GetAccuracy(const bam1_t *b) {
    const uint32_t *cigar = Cigar(b);
    int len = b->core.n_cigar;
    uint32_t m = 0, ins = 0, del = 0;
    for (int i = 0; i < len; i++) {
        switch (Op(cigar[i])) {
            case OP_M: m += cigar[i] >> 4; break;
            case OP_I: ins += cigar[i] >> 4; break;
            case OP_D: del += cigar[i] >> 4; break;
            default: break;
        }
    }
    int total = static_cast<int>(m + ins + del);
    // 0/0 must give the hardware's default NaN (sign bit set), which prints as -nan.
    volatile double denominator = static_cast<double>(total);
    return static_cast<float>(static_cast<double>(static_cast<int>(m)) / denominator);
}

int GetNBins(int length, int binSize) {
    return length / binSize + (length % binSize == 0 ? 1 : 0);
}

int GetBin(int pos, int binSize) { return pos / binSize; }

void SetMax(int binIndex, int value, std::vector<unsigned char> &bins) {
    // The byte holds quality plus one, so a zero byte gives way even to quality 0. A bin at 31
    // ignores quality 30 but becomes 32 on quality 31.
    if (static_cast<int>(bins[binIndex]) <= value) bins[binIndex] = static_cast<unsigned char>(static_cast<unsigned>(value) + 1u);
}

void StoreMapQV(int start, int length, int binSize, unsigned char mapqv, std::vector<unsigned char> &bins) {
    for (int offset = 0; offset < length; offset += binSize) {
        SetMax((start + offset) / binSize, mapqv, bins);
    }
}
