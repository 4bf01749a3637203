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

std::vector<std::string> BamIndexPaths(const char *bamPath) {
    std::string path = bamPath;
    size_t delim = path.find(HTS_IDX_DELIM);
    if (delim != std::string::npos) return {path.substr(delim + std::strlen(HTS_IDX_DELIM))};
    size_t dot = path.find_last_of("./");
    std::string stem = dot != std::string::npos && dot > 0 && path[dot] == '.' ? path.substr(0, dot) : "";
    std::vector<std::string> paths;
    for (const char *ext : {".csi", ".bai"}) {
        paths.push_back(path + ext);
        if (!stem.empty()) paths.push_back(stem + ext);
    }
    return paths;
}

bool OutputIsInput(const char *program, const std::string &outPath, const char *bamPath, bool withIndex,
                   std::initializer_list<const char *> others) {
    std::string bam = bamPath;
    size_t delim = bam.find(HTS_IDX_DELIM);
    if (delim != std::string::npos) bam.resize(delim);
    std::vector<std::string> indexPaths;
    if (withIndex) indexPaths = BamIndexPaths(bamPath);
    std::vector<const char *> inputs{bam.c_str()};
    for (const std::string &p : indexPaths) inputs.push_back(p.c_str());
    inputs.insert(inputs.end(), others);
    const char *input = InputSameAsOutput(outPath.c_str(), inputs);
    if (input == nullptr) return false;
    std::cerr << program << ": cannot open output file '" << outPath << "': it is the input file '" << input << "'"
              << std::endl;
    return true;
}
