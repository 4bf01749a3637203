/*
 * Looks for a stretch of a read that fits the reference window better once it is reverse
 * complemented. Anchors of the read and of its reverse complement are looked up in one target
 * k-mer list and filtered, and the reverse ones are grouped into candidates. Each candidate is
 * then chained together with the forward anchors, and it wins only by clearly beating the chain of
 * forward anchors alone. The entry points that take a target sequence build its k-mer list and
 * hand over to their overloads. Both kinds of alignment work in the same per-thread scratch, so
 * nothing in it outlasts the next call on that thread.
 */
#include "inversion_align.h"

#include <algorithm>
#include <vector>

#include <alignment/algorithms/alignment/GraphPaper.hpp>
#include <pbdata/matrix/FlatMatrix.hpp>

#include "candidate_chains.h"
#include "chainer.h"
#include "dotplot.h"
#include "kmer_match.h"
#include "rechain.h"
#include "stranded_fragment.h"

namespace {

const int SPARSE_MAX_GAP = 100;
const int MIN_RC_ANCHORS = 10;
const size_t MAX_UNTHINNED_ANCHORS = 100000;
const int GRID_CELLS = 50;
const int MIN_CANDIDATE_ANCHORS = 20;
// A candidate must beat the forward chain by more than this: against a forward chain of 100
// anchors a score of 120 loses and 121 passes.
const int MIN_GAIN = 20;

// Fresh matches carry weight and length 0, so this must run before anything chains them.
void SetAnchorFields(std::vector<StrandedFragment> &set, int k, int strand) {
    for (StrandedFragment &a : set) {
        a.weight = k;
        a.length = k;
        a.strand = strand;
    }
}

// Coarse 50 x 50 grid pruning: keeps the anchors on and beside the grid's optimal path.
void ThinOnGrid(std::vector<StrandedFragment> &set) {
    std::vector<bool> onPath(set.size(), false);
    FlatMatrix2D<int> bins, scores;
    FlatMatrix2D<Arrow> path;
    GraphPaper<StrandedFragment>(set, GRID_CELLS, GRID_CELLS, bins, scores, path, onPath);
    RemoveOffOpt<StrandedFragment>(set, onPath);
}

// Per-thread buffers of the detector, kept between calls so that a worker's runs do
// not allocate once the buffers have grown; every call starts by clearing what it uses.
struct DetectorScratch {
    // SDPAlignLite uses forward for its own anchors. testCopy is refilled for every candidate
    // because the test alters the set it is given.
    std::vector<StrandedFragment> forward, rc, testCopy;
    AnchorSortBuffers sortBuffers;
    std::vector<Nucleotide> rcBases;
    std::vector<std::vector<StrandedFragment>> candidates;
    std::vector<int> chain;
};

DetectorScratch &Scratch() {
    thread_local DetectorScratch scratch;
    return scratch;
}

}  // namespace

// The old contents of rc are freed before it is pointed at bases. With deleteOnExit false it does
// not free the vector's memory, so bases must outlive rc and must not be resized meanwhile.
void MakeReverseComplement(const FASTASequence &seq, std::vector<Nucleotide> &bases, FASTASequence &rc) {
    DNALength n = seq.length;
    bases.resize(n);
    ReverseComplementBases(seq.seq, n, bases.data());
    rc.Free();
    rc.seq = bases.data();
    rc.length = n;
    rc.deleteOnExit = false;
}

int InversionAlign(FASTASequence &query, FASTASequence &target, int k, int *box, bool makeDotplot) {
    TargetKmerList targetKmers;
    SequenceToKmerList(target, k, targetKmers);
    return InversionAlign(query, targetKmers, k, box, makeDotplot);
}

int InversionAlign(FASTASequence &query, const TargetKmerList &targetKmers, int k, int *box, bool makeDotplot) {
    const DNALength qlen = query.length;
    DetectorScratch &s = Scratch();
    std::vector<StrandedFragment> &forward = s.forward, &rc = s.rc;
    forward.clear();
    rc.clear();

    // With a hit limit of 1, a k-mer that occurs twice in the target gives no anchor at all, which
    // keeps repeats out of both sets.
    StoreKmerMatches(query, targetKmers, forward, 1);
    FASTASequence rcQuery;
    MakeReverseComplement(query, s.rcBases, rcQuery);
    StoreKmerMatches(rcQuery, targetKmers, rc, 1);

    // Neighbours along diagonals, as the sparse-anchor filter expects.
    SortByDiagonal(forward, s.sortBuffers);
    SortByDiagonal(rc, s.sortBuffers);
    RemoveSparseMatches(forward, SPARSE_MAX_GAP);
    RemoveSparseMatches(rc, SPARSE_MAX_GAP);
    if (rc.size() < static_cast<size_t>(MIN_RC_ANCHORS)) return 0;

    SetAnchorFields(forward, k, 0);
    SetAnchorFields(rc, k, 1);
    SortByYThenX(forward, s.sortBuffers);
    if (forward.size() > MAX_UNTHINNED_ANCHORS) ThinOnGrid(forward);
    if (forward.empty()) return 0;
    if (makeDotplot) WriteAnchorDotplot(forward, rc, qlen);

    std::vector<std::vector<StrandedFragment>> &candidates = s.candidates;
    CreateCandidateInversionChains(rc, k, static_cast<int>(qlen), MIN_CANDIDATE_ANCHORS, candidates);
    if (makeDotplot) WriteCandidateBoxes(candidates, qlen);

    // The forward-only chain is the baseline that each candidate's score is measured against.
    ChainAnchors(static_cast<int>(qlen), forward, k, 2, 2, -5, s.chain, CHAIN_MOST_ANCHORS);
    const int forwardChainLength = static_cast<int>(s.chain.size());
    if (candidates.empty()) return 0;

    int bestCandidate = -1;
    int bestScore = 0;
    std::vector<StrandedFragment> &testCopy = s.testCopy;
    for (size_t t = 0; t < candidates.size(); ++t) {
        int candidateBox[4];
        // Taken before the test, because TestFragmentSet flips the candidate's anchors in place.
        GetChainBox(candidates[t], k, candidateBox);
        testCopy.assign(forward.begin(), forward.end());
        int score = TestFragmentSet(testCopy, k, static_cast<int>(qlen), candidates[t]);
        if (makeDotplot) {
            WriteCandidateDotplot(static_cast<int>(t), testCopy);
            WriteCandidateBox(static_cast<int>(t), candidateBox);
        }
        // Strictly greater: of equal scores the first candidate keeps the win.
        if (score > bestScore && forwardChainLength < score - MIN_GAIN) {
            bestCandidate = static_cast<int>(t);
            bestScore = score;
        }
    }
    if (bestCandidate == -1) return 0;

    // The winner's box in forward read coordinates, from its flipped anchors.
    GetChainBox(candidates[bestCandidate], k, box);
    // This is the candidate's own anchor count, not the re-chaining score that won.
    return static_cast<int>(candidates[bestCandidate].size());
}

int SDPAlignLite(FASTASequence &query, FASTASequence &target, int k) {
    TargetKmerList targetKmers;
    SequenceToKmerList(target, k, targetKmers);
    return SDPAlignLite(query, targetKmers, k);
}

// Unlike the detector, this admits k-mers with up to 100 target hits, skips the sparse-anchor
// filter and chains locally.
int SDPAlignLite(FASTASequence &query, const TargetKmerList &targetKmers, int k) {
    DetectorScratch &s = Scratch();
    std::vector<StrandedFragment> &anchors = s.forward;
    anchors.clear();
    StoreKmerMatches(query, targetKmers, anchors, 100);
    SetAnchorFields(anchors, k, 0);
    SortByYThenX(anchors, s.sortBuffers);
    ChainAnchors(static_cast<int>(query.length), anchors, k, 2, 2, -5, s.chain, CHAIN_LOCAL);
    return static_cast<int>(s.chain.size());
}
