// Owning handles for htslib objects, and the BAM-input opening that the BAM
// programs share.
#pragma once

#include <htslib/bgzf.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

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
using SamfilePtr = std::unique_ptr<samfile_t, SamfileCloser>;
using IndexPtr = std::unique_ptr<hts_idx_t, IndexCloser>;
using RecordPtr = std::unique_ptr<bam1_t, RecordFree>;

// Opens a BAM file and reads its header (samopen's steps); null after a one-line message,
// prefixed with `program`, when it cannot be opened, is not BAM (SAM text, CRAM) or
// its header cannot be read. A file that ends without its end-of-file block (a copy
// cut short) is opened after a warning and sets `eofMissing`; the caller reads what
// is there and ends with status 1.
SamfilePtr OpenBamInput(const char *program, const char *path, bool &eofMissing);

// The reason given for a record that cannot be read: "cannot read 'path': truncated
// or damaged record".
std::string DamagedRecord(const char *path);

// One line on standard error for an output file that cannot be opened or written,
// with the reason errno holds.
void ReportOutputError(const char *program, const char *what, const std::string &path);

// The index files htslib looks for beside a BAM path, in its order of search
// (path.csi, path.bai, and each with the last suffix replaced; or the part after
// "##idx##").
std::vector<std::string> BamIndexPaths(const char *bamPath);

// True after a message naming both when `outPath` is an existing file that is also
// the BAM input, one of its index files (`withIndex`), or one of `others` (nulls
// skipped): opening the output would destroy that input.
bool OutputIsInput(const char *program, const std::string &outPath, const char *bamPath, bool withIndex,
                   std::initializer_list<const char *> others = {});

// The BAM file's index (htslib's search beside it, or the path after "##idx##"); null
// after a one-line message, prefixed with `program`, when none can be loaded.
IndexPtr LoadBamIndex(const char *program, const char *bamPath);
