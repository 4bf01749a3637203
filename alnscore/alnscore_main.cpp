// alnscore: a table of reference span, query length, reference length and accuracy
// for every alignment of mapping quality above MIN_TABLE_MAPQ, in file order.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "sam_legacy.h"
#include "table_row.h"

namespace {

struct SamfileCloser {
    void operator()(samfile_t *fp) const { samclose(fp); }
};
struct RecordFree {
    void operator()(bam1_t *b) const { bam_destroy1(b); }
};
struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using SamfilePtr = std::unique_ptr<samfile_t, SamfileCloser>;
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

const int TABLE_PROGRESS_INTERVAL = 100000;

void Usage() {
    std::cout << "usage: alnscore file.bam output_table.txt [-n]" << std::endl
              << "  -n  prints first column as read names." << std::endl;
}

// Opens the input and reads its header; null after a message when it is not BAM.
SamfilePtr OpenInput(const char *path) {
    errno = 0;
    SamfilePtr in(samopen(path, "rb", nullptr));
    if (!in) {
        std::cerr << "alnscore: cannot open BAM file '" << path << "': "
                  << (errno != 0 ? std::strerror(errno) : "not an alignment file") << std::endl;
        return nullptr;
    }
    if (!samfile_is_bam(in.get())) {
        std::cerr << "alnscore: '" << path << "' is not a BAM file" << std::endl;
        return nullptr;
    }
    return in;
}

FilePtr OpenOutput(const char *path) {
    errno = 0;
    FilePtr out(std::fopen(path, "w"));
    if (!out) std::cerr << "alnscore: cannot open output file '" << path << "': " << std::strerror(errno) << std::endl;
    return out;
}

// Writes and flushes one piece of the table; false after a message when that fails.
bool WriteFlushed(std::FILE *out, const char *data, size_t size, const char *outPath) {
    if (std::fwrite(data, 1, size, out) != size || std::fflush(out) != 0) {
        std::cerr << "alnscore: cannot write output file '" << outPath << "': " << std::strerror(errno) << std::endl;
        return false;
    }
    return true;
}

// Reads every record in file order and writes a row for each of high enough mapping
// quality. Returns the exit status.
int WriteTable(samfile_t *in, const char *inPath, bool printNames, std::FILE *out, const char *outPath) {
    std::unique_ptr<bam1_t, RecordFree> b(bam_init1());
    std::string row;
    int count = 0;
    int ret;
    // One record and one row buffer, both refilled.
    while ((ret = sam_read1(in->file, in->header, b.get())) > 0) {
        count++;
        if (count % TABLE_PROGRESS_INTERVAL == 0) std::fprintf(stderr, "%d\n", count);
        if (static_cast<int>(b->core.qual) <= MIN_TABLE_MAPQ) continue;
        FormatRow(b.get(), in->header, printNames, row);
        if (!WriteFlushed(out, row.data(), row.size(), outPath)) return 1;
    }
    if (ret < -1) {
        std::cerr << "alnscore: cannot read '" << inPath << "': truncated or damaged record after record " << count
                  << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        Usage();
        return 1;
    }
    const char *inPath = argv[1];
    const char *outPath = argv[2];
    const bool printNames = argc == 4 && std::strcmp(argv[3], "-n") == 0;

    SamfilePtr in = OpenInput(inPath);
    if (!in) return 1;
    FilePtr out = OpenOutput(outPath);
    if (!out) return 1;

    const char *header = TableHeader(printNames);
    if (!WriteFlushed(out.get(), header, std::strlen(header), outPath)) return 1;
    int status = WriteTable(in.get(), inPath, printNames, out.get(), outPath);
    if (std::fclose(out.release()) != 0 && status == 0) {
        std::cerr << "alnscore: cannot write output file '" << outPath << "': " << std::strerror(errno) << std::endl;
        status = 1;
    }
    return status;
}
