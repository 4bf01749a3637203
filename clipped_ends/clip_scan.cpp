#include "clip_scan.h"

#include "hts_handles.h"
#include "record_measures.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The words of the region file, or the argument itself when no such file opens.
// False when the file opened but could not be read (a directory, say).
bool ReadRegionList(const std::string &region, std::vector<std::string> &regions) {
    std::ifstream regionFile(region);
    if (regionFile) {
        std::string word;
        errno = 0;
        while (regionFile >> word) regions.push_back(word);
        return !regionFile.bad();
    }
    regions.push_back(region);
    return true;
}

bool OutputFailed(const std::ofstream &outFile, const ClipProgram &program, const std::string &outFileName) {
    if (!outFile) {
        ReportOutputError(program.name, "write", outFileName);
        return true;
    }
    return false;
}

// Region mode: one index query per region string, in list order. Returns the exit status.
int ScanRegions(samfile_t *in, const char *inName, hts_idx_t *idx, const std::string &regionArg, Output &output,
                std::ofstream &outFile, const std::string &outFileName, const ClipProgram &program) {
    std::vector<std::string> regions;
    if (!ReadRegionList(regionArg, regions)) {
        std::cerr << program.name << ": cannot read region file '" << regionArg << "': " << std::strerror(errno)
                  << std::endl;
        return 1;
    }
    int status = 0;
    for (const std::string &region : regions) {
        std::cout << "Parsing region " << region << std::endl;
        int ref = -1;
        tmpstruct_t tmp{0, 0};
        // The word with its length: one that holds a NUL must not parse as its first part.
        if (bam_parse_region(in->header, region, &ref, &tmp.beg, &tmp.end) != 0) {
            std::cerr << program.name << ": skipping region '" << region
                      << "': no such reference in the header, or not a region" << std::endl;
            status = 1;
            continue;
        }
        output.chrom = in->header->target_name[ref];
        int fetched = bam_fetch(in->x.bam, in->header, idx, ref, tmp.beg, tmp.end, &output, program.callback);
        if (fetched < -1) {
            std::cerr << program.name << ": skipping the rest of region '" << region << "': " << DamagedRecord(inName)
                      << std::endl;
            status = 1;
        } else if (fetched < 0) {
            std::cerr << program.name << ": error reading region '" << region << "'" << std::endl;
            status = 1;
        }
        if (OutputFailed(outFile, program, outFileName)) return 1;
    }
    return status;
}

// Whole-file mode: every record in file order up to the first one without a reference.
int ScanWholeFile(samfile_t *in, const char *inName, Output &output, std::ofstream &outFile,
                  const std::string &outFileName, const ClipProgram &program) {
    RecordPtr b(bam_init1());
    const bam_hdr_t *header = in->header;
    const uint32_t nTargets = static_cast<uint32_t>(header->n_targets);
    int lastTid = -1;
    int ret;
    // One record, refilled; the name is copied only when the reference changes.
    while ((ret = bam_read1(in->x.bam, b.get())) > 0) {
        if (!RecordIdsInRange(b.get(), nTargets)) {
            ret = -4;
            break;
        }
        int tid = b->core.tid;
        if (tid < 0) return 0;
        if (tid != lastTid) {
            output.chrom = header->target_name[tid];
            lastTid = tid;
        }
        program.callback(b.get(), &output);
        if (!outFile.good() && OutputFailed(outFile, program, outFileName)) return 1;
    }
    if (ret < -1) {
        std::cerr << program.name << ": " << DamagedRecord(inName) << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace

bool MeasureClippedRecord(const bam1_t *b, const Output &output, ClippedRecord &rec) {
    if (static_cast<int>(b->core.qual) < output.minq) return false;
    GetClipping(b, rec.leftClipping, rec.rightClipping);
    rec.tStart = static_cast<int>(b->core.pos);
    rec.tEnd = static_cast<int>(static_cast<unsigned>(rec.tStart) + static_cast<unsigned>(GetTLen(b)));
    return b->core.l_qseq - rec.leftClipping - rec.rightClipping >= MIN_ALIGNED_LENGTH;
}

int RunClipScan(int argc, char **argv, const ClipProgram &program) {
    int nArgs = argc - 1;
    if (nArgs < program.fixedArgs) {
        std::cout << program.usage << std::endl;
        return 1;
    }
    const char *inName = argv[1];
    int minMapQV = program.mapqArg > 0 ? std::atoi(argv[program.mapqArg]) : 0;
    int minClippingLength = std::atoi(argv[program.clipArg]);
    std::string outFileName = argv[program.outArg];
    std::string region;
    if (nArgs == program.fixedArgs + 1) region = argv[program.fixedArgs + 1];
    if (OutputIsInput(program.name, outFileName, inName, true, {region.empty() ? nullptr : region.c_str()}))
        return 1;

    bool eofMissing;
    SamfilePtr in = OpenBamInput(program.name, inName, eofMissing);
    if (!in) return 1;
    // Only region mode reads the index; looking for one in whole-file mode would print
    // htslib's error for a BAM that has none on a run that succeeds.
    IndexPtr idx;
    if (!region.empty()) {
        idx = LoadBamIndex(program.name, inName);
        if (!idx) return 1;
    }

    Output output;
    errno = 0;
    std::ofstream outFile(outFileName, std::ios::out | std::ios::trunc);
    if (!outFile) {
        ReportOutputError(program.name, "open", outFileName);
        return 1;
    }
    output.outFilePtr = &outFile;
    output.minClipping = minClippingLength;
    output.minq = minMapQV;

    int status = region.empty()
                     ? ScanWholeFile(in.get(), inName, output, outFile, outFileName, program)
                     : ScanRegions(in.get(), inName, idx.get(), region, output, outFile, outFileName, program);
    outFile.close();
    if (status == 0 && OutputFailed(outFile, program, outFileName)) status = 1;
    return eofMissing ? 1 : status;
}
