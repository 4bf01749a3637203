// Inversion detector: k-mer anchors of a query and of its reverse complement on a
// reference window, candidate inversion chains and their re-chaining test.
#pragma once

#include <vector>

#include <pbdata/FASTASequence.hpp>

#include "kmer_match.h"

// Anchor count of the winning candidate inversion chain (0 when none wins); box is
// written only when the result is not 0. With makeDotplot the dot-plot files are
// written into the working directory.
int InversionAlign(FASTASequence &query, FASTASequence &target, int k, int *box, bool makeDotplot);

// Anchor count of the best local chain of the query's k-mer anchors on the target.
int SDPAlignLite(FASTASequence &query, FASTASequence &target, int k);

// The same on a k-mer list already built from the target with SequenceToKmerList, so
// that one list serves every call for a read.
int InversionAlign(FASTASequence &query, const TargetKmerList &targetKmers, int k, int *box, bool makeDotplot);
int SDPAlignLite(FASTASequence &query, const TargetKmerList &targetKmers, int k);

// Makes rc a view of bases holding the reverse complement of seq (ReverseComplementNuc
// per byte, in reverse order); bases is resized and owns the bytes.
void MakeReverseComplement(const FASTASequence &seq, std::vector<Nucleotide> &bases, FASTASequence &rc);
