// flipscan: reports reads whose alignment hides an inverted segment.
#include <pthread.h>
#include <semaphore.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include "command_line.h"
#include "genome.h"
#include "worker.h"

namespace {

int Fail(const std::string &what, const std::string &path, const char *why) {
    std::cout << "flipscan: cannot open " << what << " '" << path << "': " << why << std::endl;
    return 1;
}

// A directory opens as a stream but yields no line; it is refused like a missing file.
bool IsDirectory(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int RunWorkers(int numThreads) {
    std::vector<pthread_t> threads(numThreads);
    std::vector<pthread_attr_t> attributes(numThreads);
    for (int i = 0; i < numThreads; ++i) {
        pthread_attr_init(&attributes[i]);
        int rc = pthread_create(&threads[i], &attributes[i], Flipscan, nullptr);
        if (rc != 0) {
            std::cout << "flipscan: cannot start worker thread " << i << ": " << std::strerror(rc) << std::endl;
            return 1;
        }
    }
    for (int i = 0; i < numThreads; ++i) pthread_join(threads[i], nullptr);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        PrintUsage(std::cout);
        return 1;
    }
    int numThreads;
    if (!ParseOptions(argc, argv, numThreads)) return 1;

    tableOut.open(argv[3], std::ios::out | std::ios::trunc);
    if (!tableOut) return Fail("result table", argv[3], std::strerror(errno));
    if (!LoadGenome(argv[2])) return 1;
    if (IsDirectory(argv[1])) return Fail("SAM input", argv[1], std::strerror(EISDIR));
    samIn.open(argv[1]);
    if (!samIn) return Fail("SAM input", argv[1], std::strerror(errno));

    sem_init(&semaphores[0], 0, 1);
    sem_init(&semaphores[1], 0, 1);
    return RunWorkers(numThreads);
}
