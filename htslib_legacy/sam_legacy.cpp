#include "sam_legacy.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>

samfile_t *samopen(const char *fn, const char *mode, const void * /*aux*/) {
    samFile *file = hts_open(fn, mode);
    if (file == nullptr) return nullptr;
    bam_hdr_t *header = sam_hdr_read(file);
    if (header == nullptr) {
        hts_close(file);
        errno = 0;  // what the header reader leaves in errno is no reason ("Broken pipe" for an empty file)
        return nullptr;
    }
    if (header->n_targets == 0) std::fprintf(stderr, "[samopen] no @SQ lines in the header.\n");
    auto *fp = new samfile_t;
    fp->file = file;
    fp->header = header;
    fp->x.bam = file->is_bgzf ? file->fp.bgzf : nullptr;
    return fp;
}

void samclose(samfile_t *fp) {
    if (fp == nullptr) return;
    if (fp->header != nullptr) bam_hdr_destroy(fp->header);
    if (fp->file != nullptr) hts_close(fp->file);
    delete fp;
}

bool samfile_is_bam(const samfile_t *fp) {
    return fp != nullptr && fp->file != nullptr && fp->x.bam != nullptr &&
           hts_get_format(fp->file)->format == bam;
}

int bam_parse_region(const bam_hdr_t *header, const char *str, int *ref_id, int *beg, int *end) {
    int tid = -1;
    hts_pos_t b = 0, e = 0;
    // sam_parse_region wants a mutable header only for its name hash; it does not change it.
    const char *rest = sam_parse_region(const_cast<bam_hdr_t *>(header), str, &tid, &b, &e, 0);
    if (rest == nullptr || *rest != '\0' || tid < 0 || b > e) {
        *ref_id = -1;
        return -1;
    }
    *ref_id = tid;
    if (b < 0) b = 0;  // a start of 0 ("chr1:0-100") means the reference's start
    *beg = b > INT_MAX ? INT_MAX : static_cast<int>(b);
    *end = e > INT_MAX ? INT_MAX : static_cast<int>(e);
    return 0;
}

namespace {

// Record reader for index iterators over a bare BGZF stream (htslib's own SAM
// iterator wants the whole htsFile).
int ReadBamRecord(BGZF *fp, void * /*data*/, void *r, int *tid, hts_pos_t *beg, hts_pos_t *end) {
    bam1_t *b = static_cast<bam1_t *>(r);
    int ret = bam_read1(fp, b);
    if (ret >= 0) {
        *tid = b->core.tid;
        *beg = b->core.pos;
        *end = bam_endpos(b);
    }
    return ret;
}

}  // namespace

int bam_fetch(BGZF *fp, const hts_idx_t *idx, int tid, int beg, int end, void *data, bam_fetch_f func) {
    // No record overlaps an interval that ends at or below 0; htslib refuses such a query.
    if (end <= 0) return 0;
    std::unique_ptr<hts_itr_t, decltype(&hts_itr_destroy)> iter(
        hts_itr_query(idx, tid, beg, end, ReadBamRecord), &hts_itr_destroy);
    if (!iter) return -1;
    std::unique_ptr<bam1_t, decltype(&bam_destroy1)> b(bam_init1(), &bam_destroy1);
    if (!b) return -1;
    int ret;
    while ((ret = hts_itr_next(fp, iter.get(), b.get(), nullptr)) >= 0) func(b.get(), data);
    return ret == -1 ? 0 : ret;
}
