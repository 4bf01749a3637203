#include "hts_handles.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "same_file.h"

SamfilePtr OpenBamInput(const char *program, const char *path, bool &eofMissing) {
    eofMissing = false;
    errno = 0;
    samFile *file = hts_open(path, "rb");
    if (file == nullptr) {
        std::cerr << program << ": cannot open BAM file '" << path << "': "
                  << (errno != 0 ? std::strerror(errno) : "not readable") << std::endl;
        return nullptr;
    }
    // The format is known before the header is read, so SAM text, CRAM or an empty file
    // is named as such and not as a damaged header.
    if (!file->is_bgzf || hts_get_format(file)->format != bam) {
        hts_close(file);
        std::cerr << program << ": '" << path << "' is not a BAM file" << std::endl;
        return nullptr;
    }
    SamfilePtr in(samopen_file(file));
    if (!in) {
        std::cerr << program << ": cannot read the header of '" << path << "': damaged BAM header" << std::endl;
        return nullptr;
    }
    // 2 means it cannot be checked (a pipe), which is no fault.
    if (bgzf_check_EOF(in->x.bam) == 0) {
        std::cerr << program << ": '" << path << "' may be truncated: its end-of-file block is missing" << std::endl;
        eofMissing = true;
    }
    return in;
}

std::string DamagedRecord(const char *path) {
    return std::string("cannot read '") + path + "': truncated or damaged record";
}

void ReportOutputError(const char *program, const char *what, const std::string &path) {
    std::cerr << program << ": cannot " << what << " output file '" << path << "': " << std::strerror(errno)
              << std::endl;
}

namespace {

// htslib reads "file##idx##index" as a BAM path with the path of its index.
struct BamPath {
    std::string bam;       // the part before the delimiter, or the whole path
    bool namesIndex;       // whether the delimiter is there
    std::string index;     // the part after it
};

BamPath SplitBamPath(const char *path) {
    std::string bam = path;
    size_t delim = bam.find(HTS_IDX_DELIM);
    if (delim == std::string::npos) return {bam, false, ""};
    std::string index = bam.substr(delim + std::strlen(HTS_IDX_DELIM));
    bam.resize(delim);
    return {bam, true, index};
}

std::vector<std::string> IndexPaths(const BamPath &path) {
    if (path.namesIndex) return {path.index};
    const std::string &bam = path.bam;
    size_t dot = bam.find_last_of("./");
    std::string stem = dot != std::string::npos && dot > 0 && bam[dot] == '.' ? bam.substr(0, dot) : "";
    std::vector<std::string> paths;
    for (const char *ext : {".csi", ".bai"}) {
        paths.push_back(bam + ext);
        if (!stem.empty()) paths.push_back(stem + ext);
    }
    return paths;
}

}  // namespace

std::vector<std::string> BamIndexPaths(const char *bamPath) { return IndexPaths(SplitBamPath(bamPath)); }

bool OutputIsInput(const char *program, const std::string &outPath, const char *bamPath, bool withIndex,
                   std::initializer_list<const char *> others) {
    BamPath path = SplitBamPath(bamPath);
    std::vector<std::string> indexPaths;
    if (withIndex) indexPaths = IndexPaths(path);
    std::vector<const char *> inputs{path.bam.c_str()};
    for (const std::string &p : indexPaths) inputs.push_back(p.c_str());
    inputs.insert(inputs.end(), others);
    const char *input = InputSameAsOutput(outPath.c_str(), inputs);
    if (input == nullptr) return false;
    std::cerr << program << ": cannot open output file '" << outPath << "': it is the input file '" << input << "'"
              << std::endl;
    return true;
}

IndexPtr LoadBamIndex(const char *program, const char *bamPath) {
    IndexPtr idx(hts_idx_load(bamPath, HTS_FMT_BAI));
    if (!idx) std::cerr << program << ": cannot load the index of '" << bamPath << "'" << std::endl;
    return idx;
}
