#include "sam_legacy.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

samfile_t *samopen(const char *fn, const char *mode, const void * /*aux*/) {
    samFile *file = hts_open(fn, mode);
    if (file == nullptr) return nullptr;
    return samopen_file(file);
}

samfile_t *samopen_file(samFile *file) {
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

namespace {

// One number of a region string: digits, commas allowed anywhere among them. Moves
// `s` past it. False when it does not fit in 64 bits; `present` tells whether there
// was a digit at all.
bool ParseCoordinate(std::string_view &s, int64_t &value, bool &present) {
    value = 0;
    present = false;
    size_t i = 0;
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ','); i++) {
        if (s[i] == ',') continue;
        int digit = s[i] - '0';
        if (value > (INT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
        present = true;
    }
    s.remove_prefix(i);
    return true;
}

int NameToId(const bam_hdr_t *header, std::string_view name) {
    // sam_hdr_name2tid wants a mutable header only for its name hash; it does not change it.
    return sam_hdr_name2tid(const_cast<bam_hdr_t *>(header), std::string(name).c_str());
}

}  // namespace

int bam_parse_region(const bam_hdr_t *header, std::string_view str, int *ref_id, int *beg, int *end) {
    *ref_id = -1;
    // A word read from a file can hold a NUL; as a C string it would name less than it says.
    if (str.find('\0') != std::string_view::npos) return -1;
    int tid;
    std::string_view coords;
    bool whole = false;
    if (!str.empty() && str[0] == '{') {
        size_t close = str.find('}');
        if (close == std::string_view::npos) return -1;
        tid = NameToId(header, str.substr(1, close - 1));
        std::string_view rest = str.substr(close + 1);
        if (rest.empty()) {
            whole = true;
        } else if (rest[0] == ':') {
            coords = rest.substr(1);
        } else {
            return -1;
        }
    } else {
        // A whole string that is a name wins over a split at its last colon, unless
        // both read as names.
        size_t colon = str.rfind(':');
        tid = NameToId(header, str);
        if (tid >= 0) {
            if (colon != std::string_view::npos && NameToId(header, str.substr(0, colon)) >= 0) return -1;
            whole = true;
        } else {
            if (colon == std::string_view::npos) return -1;
            tid = NameToId(header, str.substr(0, colon));
            coords = str.substr(colon + 1);
        }
    }
    if (tid < 0) return -1;

    int64_t b = 0, e = INT64_MAX;
    if (!whole) {
        bool present;
        if (!ParseCoordinate(coords, b, present)) return -1;
        b = b > 0 ? b - 1 : 0;  // 1-based; a start of 0, or none, means the reference's start
        if (!coords.empty()) {
            if (coords[0] != '-') return -1;
            coords.remove_prefix(1);
            int64_t value;
            if (!ParseCoordinate(coords, value, present) || !coords.empty()) return -1;
            if (present) e = value;  // "name:start-" runs to the reference's end; an end of 0 is empty
        }
        if (b >= e) return -1;
    }
    *ref_id = tid;
    *beg = b > INT_MAX ? INT_MAX : static_cast<int>(b);
    *end = e > INT_MAX ? INT_MAX : static_cast<int>(e);
    return 0;
}

namespace {

// Record reader for index iterators over a bare BGZF stream (htslib's own SAM
// iterator wants the whole htsFile). `data` points to the header's reference count.
int ReadBamRecord(BGZF *fp, void *data, void *r, int *tid, hts_pos_t *beg, hts_pos_t *end) {
    bam1_t *b = static_cast<bam1_t *>(r);
    int ret = bam_read1(fp, b);
    if (ret < 0) return ret;
    // An id outside would otherwise end the query as if the reference were done.
    if (!RecordIdsInRange(b, *static_cast<const uint32_t *>(data))) return -4;
    *tid = b->core.tid;
    *beg = b->core.pos;
    hts_pos_t rlen = bam_cigar2rlen(b->core.n_cigar, bam_get_cigar(b));
    if (rlen == 0) {
        // Covers no reference base, so it overlaps no interval (htslib's end position
        // would count one base): an end below every query start makes the iterator
        // pass over it and read on.
        *end = std::numeric_limits<hts_pos_t>::min();
    } else {
        *end = (b->core.flag & BAM_FUNMAP) ? *beg + 1 : *beg + rlen;  // bam_endpos, without a second CIGAR walk
    }
    return ret;
}

}  // namespace

int bam_fetch(BGZF *fp, const bam_hdr_t *header, const hts_idx_t *idx, int tid, int beg, int end, void *data,
              bam_fetch_f func) {
    // No record overlaps an interval that ends at or below 0; htslib refuses such a query.
    if (end <= 0) return 0;
    std::unique_ptr<hts_itr_t, decltype(&hts_itr_destroy)> iter(
        hts_itr_query(idx, tid, beg, end, ReadBamRecord), &hts_itr_destroy);
    if (!iter) return -1;
    std::unique_ptr<bam1_t, decltype(&bam_destroy1)> b(bam_init1(), &bam_destroy1);
    if (!b) return -1;
    uint32_t nTargets = static_cast<uint32_t>(header->n_targets);
    int ret;
    while ((ret = hts_itr_next(fp, iter.get(), b.get(), &nTargets)) >= 0) func(b.get(), data);
    return ret == -1 ? 0 : ret;
}
