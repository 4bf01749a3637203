// alnscore: a table of reference span, query length, reference length and accuracy
// for every alignment of mapping quality above MIN_TABLE_MAPQ, in file order.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "hts_handles.h"
#include "table_row.h"

namespace {

// The output table, written without a user-space buffer: each write reaches the file
// at once, which is the row-by-row flush the table promises, at one system call a row.
class OutputFile {
public:
    explicit OutputFile(const char *path) : outPath(path), outFd(open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666)) {}
    ~OutputFile() {
        if (outFd >= 0) close(outFd);
    }
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    bool IsOpen() const { return outFd >= 0; }
    // False after a message when the write fails.
    bool Write(const char *data, size_t size) {
        while (size > 0) {
            ssize_t n = write(outFd, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Failed();
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    bool Close() {
        int fd = outFd;
        outFd = -1;
        return close(fd) == 0 || Failed();
    }

private:
    bool Failed() const {
        ReportOutputError("alnscore", "write", outPath);
        return false;
    }
    const char *outPath;
    int outFd;
};

void Usage() {
    std::cout << "usage: alnscore file.bam output_table.txt [-n]" << std::endl
              << "  -n  prints first column as read names." << std::endl;
}

// Reads every record in file order and writes a row for each of high enough mapping
// quality. Returns the exit status.
int WriteTable(samfile_t *in, const char *inPath, bool printNames, OutputFile &out) {
    RecordPtr b(bam_init1());
    std::string row;
    int64_t count = 0;
    int ret;
    // One record and one row buffer, both refilled.
    while ((ret = sam_read1(in->file, in->header, b.get())) > 0) {
        if (CountRecord(count)) std::fprintf(stderr, "%" PRId64 "\n", count);
        if (static_cast<int>(b->core.qual) <= MIN_TABLE_MAPQ) continue;
        FormatRow(b.get(), in->header, printNames, row);
        if (!out.Write(row.data(), row.size())) return 1;
    }
    if (ret < -1) {
        std::cerr << "alnscore: " << DamagedRecord(inPath) << std::endl;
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

    if (OutputIsInput("alnscore", outPath, inPath, false)) return 1;
    bool eofMissing;
    SamfilePtr in = OpenBamInput("alnscore", inPath, eofMissing);
    if (!in) return 1;
    OutputFile out(outPath);
    if (!out.IsOpen()) {
        ReportOutputError("alnscore", "open", outPath);
        return 1;
    }

    const char *header = TableHeader(printNames);
    if (!out.Write(header, std::strlen(header))) return 1;
    int status = WriteTable(in.get(), inPath, printNames, out);
    if (!out.Close()) status = 1;
    return eofMissing ? 1 : status;
}
