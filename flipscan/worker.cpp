/*
 * Worker threads take SAM lines from one shared stream, cut out each read's reference window, run
 * the inversion detector on the read and write accepted results to standard output and the result
 * table. Flipscan holds semaphores[0] only to check for a stop and read a line, so detection in
 * ProcessAlignmentLine runs in parallel; table writes are serialised by semaphores[1]. Both
 * semaphores must start at 1, and samIn, genome and chromMap must be ready, before a worker
 * starts. A failed table write sets stopWorkers, which ends the other workers at their next line.
 */
#include "worker.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "inversion_align.h"
#include "kmer_match.h"
#include "sam_line.h"

int wordSize = 11;
int window = 0;
bool doSoftClip = true;
bool makeDotplot = false;
bool makeRC = false;
// When set, each input line is the path of a SAM file, of which only the first alignment line is
// used.
bool isFofn = false;
std::atomic<int> seqIndex{0};
std::ofstream tableOut;
std::ifstream samIn;
std::vector<FASTASequence> genome;
std::map<std::string, FASTASequence *, std::less<>> chromMap;
sem_t semaphores[2];
std::atomic<bool> stopWorkers{false};
int tableError = 0;

namespace {

// Buffers a worker reuses from line to line, so the per-read path does not allocate
// once they have grown.
struct WorkerScratch {
    // listedLine is kept apart from line because the messages about a listed file still need the
    // path held there.
    std::string line, listedLine, out;
    SamColumns columns;
    std::vector<std::pair<int, char>> cigarOps;
    TargetKmerList windowKmers;
    std::vector<Nucleotide> rcBases;
};

void AppendView(std::string &out, std::string_view text) { out.append(text.data(), text.size()); }

// The text in what must not view s.out, which is overwritten first.
void Note(WorkerScratch &s, std::string_view what) {
    s.out.assign("flipscan: cannot use read ");
    AppendView(s.out, s.columns.qname);
    if (!s.columns.rname.empty()) {
        s.out += " on ";
        AppendView(s.out, s.columns.rname);
    }
    s.out += ": ";
    AppendView(s.out, what);
    s.out += '\n';
    WriteWhole(stderr, s.out);
}

void NoteBadNumber(WorkerScratch &s) {
    std::string why = "its ";
    why += s.columns.badNumber;
    why += " column is not a number";
    Note(s, why);
}

// A FASTASequence that views bytes it does not own.
void ViewBases(FASTASequence &seq, char *bytes, DNALength length) {
    // Free releases what seq owned before; deleteOnExit = false then keeps seq from freeing the
    // borrowed bytes, which must outlive it.
    seq.Free();
    seq.seq = reinterpret_cast<Nucleotide *>(bytes);
    seq.length = length;
    seq.deleteOnExit = false;
}

enum class ListedFile { AlignmentLine, EmptyLine, NoAlignmentLine, CannotOpen };

// The first line of a listed SAM file that is empty or no header line; an empty line
// when the file ends first. On CannotOpen, err holds the reason.
ListedFile ReadFirstAlignmentLine(const std::string &path, std::string &line, int &err) {
    line.clear();
    std::ifstream in;
    if (!OpenSamFile(path, in, err)) return ListedFile::CannotOpen;
    while (std::getline(in, line)) {
        if (line.empty()) return ListedFile::EmptyLine;
        if (line[0] != '@') return ListedFile::AlignmentLine;
    }
    // If the last header line has no newline, the failed getline leaves it in line, and the caller
    // would parse it as an alignment.
    line.clear();
    return ListedFile::NoAlignmentLine;
}

// Runs the detector on one read, with -r on both orientations after their pre-test.
int DetectInversion(FASTASequence &read, WorkerScratch &s, int box[4]) {
    if (!makeRC) return InversionAlign(read, s.windowKmers, wordSize, box, makeDotplot);

    FASTASequence rcRead;
    MakeReverseComplement(read, s.rcBases, rcRead);
    int fwdChain = SDPAlignLite(read, s.windowKmers, wordSize);
    int rcChain = SDPAlignLite(rcRead, s.windowKmers, wordSize);
    // A read of 1000 bases needs a pre-test value above 400 to reach the detector.
    const float threshold = static_cast<float>(read.length) * 0.4f;
    const bool fwdPasses = static_cast<float>(fwdChain) > threshold;
    const bool rcPasses = static_cast<float>(rcChain) > threshold;
    int rcBox[4] = {0, 0, 0, 0};
    // -1 marks an orientation that did not run, and is returned, with box untouched, when neither
    // passes.
    int fwdResult = -1, rcResult = -1;
    if (fwdPasses) fwdResult = InversionAlign(read, s.windowKmers, wordSize, box, makeDotplot);
    if (rcPasses) rcResult = InversionAlign(rcRead, s.windowKmers, wordSize, rcBox, makeDotplot);
    // The reverse complement wins only above both the forward result and the forward pre-test
    // value: with fwdChain 450, fwdResult 300 and rcResult 430, the forward 300 and its box stand.
    if (rcPasses && rcResult > fwdResult && rcResult > fwdChain) {
        for (int i = 0; i < 4; ++i) box[i] = rcBox[i];
        return rcResult;
    }
    return fwdResult;
}

void ProcessAlignmentLine(std::string &line, WorkerScratch &s) {
    SamColumns &c = s.columns;
    SplitSamColumns(line, c);

    auto chrom = chromMap.find(c.rname);
    if (chrom == chromMap.end()) {
        s.out.assign("skipping:");
        AppendView(s.out, c.qname);
        s.out += ' ';
        AppendView(s.out, c.rname);
        s.out += '\n';
        WriteWhole(stderr, s.out);
        // A FLAG that is no number leaves RNAME unread, which the line above cannot say.
        if (c.badNumber) NoteBadNumber(s);
        return;
    }
    FASTASequence &chromosome = *chrom->second;

    if (c.badNumber) {
        NoteBadNumber(s);
        return;
    }
    if (c.count < 10) {
        Note(s, "its line has only " + std::to_string(c.count) + " columns, not 10");
        return;
    }
    int pos, tlen;
    if (!ParseInt(c.pos, pos) || !ParseInt(c.tlen, tlen)) {
        Note(s, "POS or TLEN is missing or not a number");
        return;
    }
    int refStart, refLength;
    if (!CutWindow(pos, tlen, window, chromosome.length, refStart, refLength)) {
        Note(s, "its reference window does not lie inside the chromosome");
        return;
    }

    long long readStart = 0, readLength = static_cast<long long>(c.seq.size());
    if (doSoftClip) {
        int frontClip, endClip;
        GetSoftClips(c.cigar, frontClip, endClip, s.cigarOps);
        if (frontClip > readLength) {
            Note(s, "its front clip is longer than SEQ");
            return;
        }
        // Clips of 30 and 20 on 100 bases keep 50, starting at offset 30. Clips of 30 and 80 would
        // leave -10, so only the front clip is cut and 70 remain.
        long long kept = readLength - frontClip - endClip;
        readStart = frontClip;
        readLength = kept < 0 ? readLength - frontClip : kept;
    }
    // A read with no bases left is dropped without a message and is not counted in seqIndex.
    if (readLength == 0) return;

    FASTASequence windowSeq;
    // CutWindow has already confined the range to the chromosome; windowSeq points into those
    // shared bases instead of copying them.
    windowSeq.ReferenceSubstring(chromosome, refStart, refLength);
    FASTASequence read;
    ViewBases(read, c.seqBytes + readStart, static_cast<DNALength>(readLength));

    // One k-mer list of the window serves every detector call for this read.
    SequenceToKmerList(windowSeq, wordSize, s.windowKmers);
    int box[4] = {0, 0, 0, 0};
    int count = DetectInversion(read, s, box);

    if (AcceptResult(count, box, static_cast<int>(readLength))) {
        s.out.clear();
        AppendView(s.out, c.qname);
        s.out += ' ';
        s.out += std::to_string(count);
        s.out += '\n';
        WriteWhole(stdout, s.out);

        // Unsigned sums: the columns are the 32-bit wrap-around values.
        const int start = static_cast<int>(static_cast<uint32_t>(refStart) + static_cast<uint32_t>(box[2]));
        // With refStart 5000, box[2] 111, box[3] 130 and wordSize 11 the columns read 5111 and
        // 5141.
        const int end = static_cast<int>(static_cast<uint32_t>(refStart) + static_cast<uint32_t>(box[3]) +
                                         static_cast<uint32_t>(wordSize));
        s.out.clear();
        AppendView(s.out, c.rname);
        s.out += '\t';
        s.out += std::to_string(start);
        s.out += '\t';
        s.out += std::to_string(end);
        s.out += '\t';
        AppendView(s.out, c.qname);
        s.out += '\t';
        s.out += std::to_string(count);
        s.out += '\n';
        // Test, write and error are one step under the lock, so after a failed line no worker
        // appends another and the first errno is kept.
        sem_wait(&semaphores[1]);
        if (tableError == 0) {
            // Cleared so that a stale value is not reported; EIO stands in if the stream fails
            // without setting errno.
            errno = 0;
            // The flush makes a write error show here, with this line, and not at a later one.
            tableOut << s.out << std::flush;
            if (!tableOut) {
                // A full disk must not pass for a finished run: stop, main reports it.
                tableError = errno != 0 ? errno : EIO;
                stopWorkers = true;
            }
        }
        sem_post(&semaphores[1]);
    }

    // fetch_add gives each worker its own number, so each multiple of 1000 is reported once.
    // Rejected results count too.
    int counted = seqIndex.fetch_add(1) + 1;
    if (counted % 1000 == 0) WriteWhole(stderr, "processed " + std::to_string(counted) + "\n");
}

}  // namespace

std::string ErrorText(int err) {
    char buf[256];
    // The GNU strerror_r, which returns the text (not always in buf).
    return strerror_r(err, buf, sizeof buf);
}

void WriteWhole(FILE *stream, const std::string &text) {
    // stdio locks the stream for the whole call.
    fwrite(text.data(), 1, text.size(), stream);
    fflush(stream);
}

bool OpenSamFile(const std::string &path, std::ifstream &in, int &err) {
    struct stat st;
    // If stat fails, the open is tried all the same and supplies the errno.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        err = EISDIR;
        return false;
    }
    in.open(path);
    if (!in) {
        err = errno;
        return false;
    }
    return true;
}

void *Flipscan(void *) {
    WorkerScratch s;
    for (;;) {
        sem_wait(&semaphores[0]);
        if (stopWorkers || samIn.fail()) {
            // Passes the semaphore on, or workers still waiting would never wake to stop.
            sem_post(&semaphores[0]);
            break;
        }
        std::getline(samIn, s.line);
        sem_post(&semaphores[0]);
        if (s.line.empty()) break;
        if (s.line[0] == '@') continue;

        if (!isFofn) {
            ProcessAlignmentLine(s.line, s);
            continue;
        }
        int err = 0;
        // In this switch, continue moves on to the next input line, while break only leaves the
        // switch and goes on to ProcessAlignmentLine.
        switch (ReadFirstAlignmentLine(s.line, s.listedLine, err)) {
        case ListedFile::CannotOpen:
            WriteWhole(stderr, "flipscan: cannot open listed SAM file '" + s.line + "': " + ErrorText(err) + "\n");
            continue;
        case ListedFile::NoAlignmentLine:
            WriteWhole(stderr, "flipscan: listed SAM file '" + s.line + "' has no alignment line\n");
            break;
        case ListedFile::EmptyLine:
            WriteWhole(stderr, "flipscan: listed SAM file '" + s.line +
                                   "' has an empty line before its first alignment line\n");
            break;
        case ListedFile::AlignmentLine:
            break;
        }
        // The empty line of a file without an alignment line is parsed all the same.
        ProcessAlignmentLine(s.listedLine, s);
    }
    return nullptr;
}
