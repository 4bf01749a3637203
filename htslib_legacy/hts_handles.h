// Owning handles for htslib objects, and the BAM-input opening that the BAM
// programs share.
#pragma once

#include <htslib/bgzf.h>

#include <memory>

#include "sam_legacy.h"

struct SamfileCloser {
    void operator()(samfile_t *fp) const { samclose(fp); }
};
struct IndexCloser {
    void operator()(hts_idx_t *idx) const { hts_idx_destroy(idx); }
};
struct RecordFree {
    void operator()(bam1_t *b) const { bam_destroy1(b); }
};
struct BgzfCloser {
    void operator()(BGZF *fp) const { bgzf_close(fp); }
};
struct HeaderFree {
    void operator()(bam_hdr_t *h) const { bam_hdr_destroy(h); }
};
using SamfilePtr = std::unique_ptr<samfile_t, SamfileCloser>;
using IndexPtr = std::unique_ptr<hts_idx_t, IndexCloser>;
using RecordPtr = std::unique_ptr<bam1_t, RecordFree>;
using BgzfPtr = std::unique_ptr<BGZF, BgzfCloser>;
using HeaderPtr = std::unique_ptr<bam_hdr_t, HeaderFree>;

// Opens a BAM file with its header through samopen; null after a one-line message,
// prefixed with `program`, when it cannot be opened or is not BAM (SAM text, CRAM).
SamfilePtr OpenBamInput(const char *program, const char *path);
