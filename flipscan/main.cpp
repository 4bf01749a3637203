// flipscan: reports reads whose alignment hides an inverted segment.
#include <dirent.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "dotplot.h"
#include "genome.h"
#include "same_file.h"
#include "worker.h"

namespace {

int Fail(const std::string &what, const std::string &path, int err) {
    WriteWhole(stdout, "flipscan: cannot open " + what + " '" + path + "': " + ErrorText(err) + "\n");
    return 1;
}

bool IsRegularFile(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// An input of the run, with the words that name it in a refusal.
struct Input {
    const char *role;
    std::string path;
};

std::vector<Input> RunInputs(char **argv) {
    std::vector<Input> inputs{{isFofn ? "SAM file list" : "SAM input", argv[1]}, {"genome", argv[2]}};
    if (!isFofn || !IsRegularFile(argv[1])) return inputs;
    // The listed files are opened after the table, so they are checked now; a list
    // that is no regular file cannot be read twice and is left to the workers.
    std::ifstream list(argv[1]);
    std::string line;
    while (std::getline(list, line))
        if (!line.empty() && line[0] != '@') inputs.push_back({"listed SAM file", line});
    return inputs;
}

// The dot-plot files that -d may replace: those of fixed name in the working
// directory and every numbered one already there (a new one replaces nothing).
std::vector<std::string> DotplotFilesPresent() {
    std::vector<std::string> names;
    DIR *dir = opendir(".");
    if (!dir) return {"dotplot.0.tab", "candidate_boxex.tab"};
    while (const dirent *entry = readdir(dir))
        if (IsDotplotFileName(entry->d_name)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

// Opening the table truncates it and a dot-plot file replaces its name, so neither may
// be one of the inputs. Writes the refusal and returns false when one is.
bool OutputsLeaveInputsAlone(char **argv) {
    const std::vector<Input> inputs = RunInputs(argv);
    std::vector<std::pair<const char *, std::string>> outputs{{"result table", argv[3]}};
    if (makeDotplot)
        for (std::string &name : DotplotFilesPresent()) outputs.emplace_back("dot-plot file", std::move(name));
    for (const auto &[role, path] : outputs) {
        for (const Input &input : inputs) {
            if (!SameFile(path.c_str(), input.path.c_str())) continue;
            WriteWhole(stdout, std::string("flipscan: cannot write ") + role + " '" + path + "': it is the " +
                                   input.role + " '" + input.path + "'\n");
            return false;
        }
    }
    return true;
}

int RunWorkers(int numThreads) {
    std::vector<pthread_t> threads(numThreads);
    std::vector<pthread_attr_t> attributes(numThreads);
    int started = 0, status = 0;
    for (; started < numThreads; ++started) {
        int rc = pthread_attr_init(&attributes[started]);
        if (rc == 0) rc = pthread_create(&threads[started], &attributes[started], Flipscan, nullptr);
        if (rc != 0) {
            WriteWhole(stdout, "flipscan: cannot start worker thread " + std::to_string(started) + ": " +
                                   ErrorText(rc) + "\n");
            // The started workers run over the globals, so they end before main does.
            stopWorkers = true;
            status = 1;
            break;
        }
    }
    for (int i = 0; i < started; ++i) pthread_join(threads[i], nullptr);
    return status;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        PrintUsage(std::cout);
        return 1;
    }
    int numThreads;
    if (!ParseOptions(argc, argv, numThreads)) return 1;
    if (!OutputsLeaveInputsAlone(argv)) return 1;

    tableOut.open(argv[3], std::ios::out | std::ios::trunc);
    if (!tableOut) return Fail("result table", argv[3], errno);
    if (!LoadGenome(argv[2])) return 1;
    int err;
    if (!OpenSamFile(argv[1], samIn, err)) return Fail("SAM input", argv[1], err);

    for (sem_t &semaphore : semaphores) {
        if (sem_init(&semaphore, 0, 1) != 0) {
            WriteWhole(stdout, "flipscan: cannot initialise a semaphore: " + ErrorText(errno) + "\n");
            return 1;
        }
    }
    int status = RunWorkers(numThreads);

    errno = 0;
    tableOut.close();
    if (tableError == 0 && tableOut.fail()) tableError = errno != 0 ? errno : EIO;
    if (tableError != 0) {
        WriteWhole(stdout, std::string("flipscan: cannot write result table '") + argv[3] + "': " +
                               ErrorText(tableError) + "\n");
        status = 1;
    }
    return status;
}
