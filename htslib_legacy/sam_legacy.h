// The samtools legacy alignment interface (samopen, bam_parse_region, bam_fetch),
// rebuilt over htslib's current API because Debian's htslib no longer ships it.
#pragma once

#include <htslib/hts.h>
#include <htslib/sam.h>

#include <string_view>

// One open alignment file: the htslib handle, its BGZF stream (null unless the
// file is BGZF-compressed) and its header.
struct samfile_t {
    samFile *file = nullptr;
    struct {
        BGZF *bam = nullptr;
    } x;
    bam_hdr_t *header = nullptr;
};

// Per-record callback of bam_fetch; the record belongs to bam_fetch and is reused.
typedef int (*bam_fetch_f)(const bam1_t *b, void *data);

// Opens `fn` for reading ("r" or "rb"; `aux` is unused and must be null) and reads
// its header. Null when the file cannot be opened (errno holds why) or its header
// cannot be read (errno 0); htslib reports the reason on standard error.
samfile_t *samopen(const char *fn, const char *mode, const void *aux);
// samopen's second step, for a caller that looks at the file before its header: reads
// the header of `file` and wraps both; null (with `file` closed) when it cannot be read.
samfile_t *samopen_file(samFile *file);
void samclose(samfile_t *fp);

// True when the handle reads BAM (not SAM text or CRAM), so that x.bam is usable.
bool samfile_is_bam(const samfile_t *fp);

// Parses "name", "name:start", "name:start-" or "name:start-end" (1-based,
// inclusive end; start 0 or none means the reference's start; commas allowed in the
// numbers; "{name}" quotes a name that holds a colon) into a reference id and a
// 0-based half-open interval, an end beyond 32 bits read as INT_MAX. Returns 0, or
// -1 when the string does not parse, names no reference of the header, holds a
// number beyond 64 bits or a NUL byte, or gives an empty interval (then *ref_id is -1).
int bam_parse_region(const bam_hdr_t *header, std::string_view str, int *ref_id, int *beg, int *end);
inline int bam_parse_region(const bam_hdr_t *header, const char *str, int *ref_id, int *beg, int *end) {
    return bam_parse_region(header, std::string_view(str), ref_id, beg, end);
}

// True when the record's reference id and mate reference id are both in -1 ..
// nTargets - 1; any other id is damage. As id + 1 (unsigned) at most nTargets: two
// comparisons, for the per-record loops.
inline bool RecordIdsInRange(const bam1_t *b, uint32_t nTargets) {
    return static_cast<uint32_t>(b->core.tid) + 1u <= nTargets && static_cast<uint32_t>(b->core.mtid) + 1u <= nTargets;
}

// Calls `func` once for every record of reference `tid` that covers a reference base
// of [beg, end), in file order, through the index. A record whose reference id or
// mate reference id is not one of `header`'s references (nor -1) is damaged and ends
// the query. Returns 0 (also for an interval that ends at or below 0, which no record
// overlaps), -1 when the query cannot be made, or below -1 at a truncated or damaged
// record.
int bam_fetch(BGZF *fp, const bam_hdr_t *header, const hts_idx_t *idx, int tid, int beg, int end, void *data,
              bam_fetch_f func);
