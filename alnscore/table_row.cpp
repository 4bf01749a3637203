#include "table_row.h"

#include <charconv>
#include <cstdint>

#include "record_measures.h"

namespace {

template <typename T>
void AppendNumber(std::string &row, T value) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    row.append(buf, end);
}

}  // namespace

const char *TableHeader(bool printNames) {
    return printNames ? "name\tqLength\ttLength\taccuracy\n" : "qLength\ttLength\taccuracy\n";
}

void FormatRow(const bam1_t *b, const bam_hdr_t *header, bool printNames, std::string &row) {
    row.clear();
    if (printNames) {
        row += bam_get_qname(b);
        row += '\t';
    }
    int tid = b->core.tid;
    row += tid >= 0 ? header->target_name[tid] : "*";
    row += '\t';
    int32_t start = static_cast<int32_t>(b->core.pos);
    AppendNumber(row, start);
    row += '\t';
    // htslib's reference length (M, D, N, = and X), summed as an unsigned 32-bit number.
    uint32_t rlen = b->core.n_cigar > 0 ? static_cast<uint32_t>(bam_cigar2rlen(b->core.n_cigar, bam_get_cigar(b))) : 1u;
    AppendNumber(row, static_cast<uint32_t>(start) + rlen);
    row += '\t';
    AppendNumber(row, GetQLen(b));
    row += '\t';
    AppendNumber(row, GetTLen(b));
    row += '\t';
    // General format with six digits is the stream's default floating format (%g), -nan included.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(GetAccuracy(b)), std::chars_format::general, 6).ptr;
    row.append(buf, end);
    row += '\n';
}
