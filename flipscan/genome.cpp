#include "genome.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

#include <pbdata/FASTAReader.hpp>
#include <pbdata/NucConversion.hpp>

#include "worker.h"

namespace {

// BLASR's reader exits on a missing file, refuses an empty one and crashes on a file
// without any '>', so the file is checked here first.
enum class GenomeFile { Unreadable, NotMappable, Empty, NoRecordStart, Fasta };

GenomeFile CheckGenomeFile(const std::string &path, std::string &why) {
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return GenomeFile::Unreadable;
    struct stat st;
    GenomeFile result = GenomeFile::NoRecordStart;
    if (fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        result = GenomeFile::NotMappable;
    } else if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file";
        result = GenomeFile::NotMappable;
    } else if (st.st_size == 0) {
        result = GenomeFile::Empty;
    } else {
        std::vector<char> buf(1 << 20);
        for (;;) {
            ssize_t n = read(fd, buf.data(), buf.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                result = GenomeFile::NotMappable;
                break;
            }
            if (n == 0) break;
            if (std::memchr(buf.data(), '>', static_cast<size_t>(n))) {
                result = GenomeFile::Fasta;
                break;
            }
        }
    }
    close(fd);
    return result;
}

// The reader with its delimiters, case table and MD5 setting made explicit.
class GenomeReader : public FASTAReader {
public:
    void Open(std::string path) {
        Init(path);
        // Set after Init, which resets them to its defaults.
        readStartDelim = '>';
        endOfReadDelim = '>';
        convMat = PreserveCase;
        doToUpper = false;
        computeMD5 = false;
    }
};

void BuildChromMap() {
    chromMap.clear();
    auto titleOf = [](const FASTASequence &entry) {
        return std::string_view(entry.title, static_cast<size_t>(entry.titleLength));
    };
    // Aligners write RNAME as the header's first word. Full titles go in afterwards, so
    // that a full title always wins over another record's first word.
    for (FASTASequence &entry : genome) {
        if (entry.title == nullptr || entry.titleLength <= 0) continue;
        const std::string_view title = titleOf(entry);
        const size_t end = title.find_first_of(" \t\r");
        if (end != std::string_view::npos && end > 0) chromMap[std::string(title.substr(0, end))] = &entry;
    }
    for (FASTASequence &entry : genome) {
        if (entry.title == nullptr || entry.titleLength <= 0) continue;
        chromMap[std::string(titleOf(entry))] = &entry;
    }
}

}  // namespace

bool LoadGenome(const std::string &path) {
    std::string why;
    switch (CheckGenomeFile(path, why)) {
    case GenomeFile::Unreadable:
        std::cout << "Could not open FASTA file " << path << std::endl;
        return false;
    case GenomeFile::NotMappable:
        std::cout << "flipscan: cannot map genome file '" << path << "': " << why << std::endl;
        return false;
    case GenomeFile::NoRecordStart:
        std::cout << "ERROR, FASTA entry must begin with \">\"" << std::endl;
        return false;
    case GenomeFile::Empty:
        return true;
    case GenomeFile::Fasta:
        break;
    }

    // The reader keeps its mapping until the process ends; it is never closed.
    static GenomeReader reader;
    reader.Open(path);
    reader.ReadAllSequences(genome);

    BuildChromMap();
    return true;
}
