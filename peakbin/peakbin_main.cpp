// peakbin: for each line of a region file, the line and the fraction of the region's
// positions covered by alignments of mapping quality MIN_COVERAGE_MAPQ or more.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <string>

#include <htslib/bgzf.h>

#include "hts_handles.h"
#include "region_coverage.h"
#include "region_line.h"

namespace {

// Overlapping and neighbouring index queries read the same BGZF blocks again; keeping
// inflated blocks avoids inflating them once per query.
const int BGZF_CACHE_BYTES = 32 << 20;

enum class LineResult { measured, warned, fatal };

// Reference name to id; a name that occurs twice maps to its later id.
std::map<std::string, int> BuildRefIndex(const bam_hdr_t &header) {
    std::map<std::string, int> refIndex;
    for (int i = 0; i < header.n_targets; i++) refIndex[header.target_name[i]] = i;
    return refIndex;
}

struct Inputs {
    BGZF *bam;
    const hts_idx_t *idx;
    const bam_hdr_t &header;
    const std::map<std::string, int> &refIndex;
    const char *regionPath;
    const char *bamPath;
};

void Warn(const Inputs &in, long lineNumber, const std::string &why) {
    std::cerr << "peakbin: cannot measure line " << lineNumber << " of '" << in.regionPath << "': " << why
              << std::endl;
}

// The covered fraction of one region line, 0 for an empty region or a line that
// cannot be measured.
LineResult MeasureLine(const Inputs &in, const std::string &line, long lineNumber, float &fraction) {
    fraction = 0;
    RegionLine region;
    std::string why = ParseRegionLine(line, region);
    if (!why.empty()) {
        Warn(in, lineNumber, why);
        return LineResult::warned;
    }
    // A length beyond the 32-bit range gives 0 like an end that is not above the start.
    int64_t length = int64_t{region.end} - region.start;
    if (length <= 0 || length > INT32_MAX) return LineResult::measured;
    auto ref = in.refIndex.find(region.name);
    if (ref == in.refIndex.end()) {
        Warn(in, lineNumber, "reference '" + region.name + "' is not in the BAM header");
        return LineResult::warned;
    }
    int fetched;
    try {
        RegionCoverage coverage = MakeRegionCoverage(region.start, region.end,
                                                     in.header.target_len[ref->second], MIN_COVERAGE_MAPQ);
        fetched = bam_fetch(in.bam, &in.header, in.idx, ref->second, region.start, region.end, &coverage, SetMapq);
        fraction = CoveredFraction(coverage);
    } catch (const std::bad_alloc &) {
        Warn(in, lineNumber, "a region of " + std::to_string(length) + " positions is too long to allocate");
        return LineResult::fatal;
    }
    if (fetched < 0) {
        Warn(in, lineNumber, fetched < -1 ? DamagedRecord(in.bamPath) : "the index query failed");
        return LineResult::warned;
    }
    return LineResult::measured;
}

// One output line per region line up to the first empty one, each flushed before
// the next line is read. Returns the exit status.
int RunRegionLines(const Inputs &in, std::istream &regions, std::ostream &out, const char *outPath) {
    int status = 0;
    std::string line;
    long lineNumber = 0;
    while (std::getline(regions, line) && !line.empty()) {
        lineNumber++;
        float fraction;
        LineResult result = MeasureLine(in, line, lineNumber, fraction);
        if (result == LineResult::fatal) return 1;
        if (result == LineResult::warned) status = 1;
        out << line << '\t' << static_cast<double>(fraction) << '\n';
        out.flush();
        if (!out) {
            ReportOutputError("peakbin", "write", outPath);
            return 1;
        }
    }
    if (regions.bad()) {
        std::cerr << "peakbin: cannot read region file '" << in.regionPath << "': " << std::strerror(errno)
                  << std::endl;
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::cout << "usage: peakbin input.bam binSize out.bed" << std::endl;
        return 1;
    }
    const char *bamPath = argv[1];
    const char *regionPath = argv[2];
    const char *outPath = argv[3];

    if (OutputIsInput("peakbin", outPath, bamPath, true, {regionPath})) return 1;
    bool eofMissing;
    SamfilePtr in = OpenBamInput("peakbin", bamPath, eofMissing);
    if (!in) return 1;
    bgzf_set_cache_size(in->x.bam, BGZF_CACHE_BYTES);
    IndexPtr idx = LoadBamIndex("peakbin", bamPath);
    if (!idx) return 1;

    errno = 0;
    std::ifstream regions(regionPath);
    if (!regions) {
        std::cerr << "peakbin: cannot open region file '" << regionPath << "': " << std::strerror(errno)
                  << std::endl;
        return 1;
    }
    errno = 0;
    std::ofstream out(outPath, std::ios::out | std::ios::trunc);
    if (!out) {
        ReportOutputError("peakbin", "open", outPath);
        return 1;
    }
    const std::map<std::string, int> refIndex = BuildRefIndex(*in->header);

    Inputs inputs{in->x.bam, idx.get(), *in->header, refIndex, regionPath, bamPath};
    int status = RunRegionLines(inputs, regions, out, outPath);
    out.close();
    if (!out && status == 0) {
        ReportOutputError("peakbin", "write", outPath);
        status = 1;
    }
    return eofMissing ? 1 : status;
}
