#include "hts_handles.h"

#include <cerrno>
#include <cstring>
#include <iostream>

SamfilePtr OpenBamInput(const char *program, const char *path) {
    errno = 0;
    SamfilePtr in(samopen(path, "rb", nullptr));
    if (!in) {
        std::cerr << program << ": cannot open BAM file '" << path << "': "
                  << (errno != 0 ? std::strerror(errno) : "not an alignment file, or its header is damaged") << std::endl;
        return nullptr;
    }
    if (!samfile_is_bam(in.get())) {
        std::cerr << program << ": '" << path << "' is not a BAM file" << std::endl;
        return nullptr;
    }
    return in;
}
