// flipscan: reports reads whose alignment hides an inverted segment.
#include <dirent.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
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
bool OutputsLeaveInputsAlone(char **argv, const std::vector<std::string> &dotplots) {
    const std::vector<Input> inputs = RunInputs(argv);
    std::vector<std::pair<const char *, std::string>> outputs{{"result table", argv[3]}};
    for (const std::string &name : dotplots) outputs.emplace_back("dot-plot file", name);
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

// The absolute path of directory dir with its symlinks, "." and ".." resolved; empty
// when it does not resolve.
std::string ResolvedDirectory(const std::string &dir) {
    std::unique_ptr<char, decltype(&free)> resolved(realpath(dir.c_str(), nullptr), &free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// With -d the dot-plot files of the working directory are replaced by name, which
// takes the name of a table that is one of them and leaves its later rows in an
// unlinked file. Names the dot-plot file when the table path is one: a dot-plot name
// in the working directory (after the symlinks of the path, which may not exist yet),
// or the same file as one of dotplots, those already there.
bool TableIsDotplotFile(const std::string &table, const std::vector<std::string> &dotplots, std::string &dotplot) {
    const std::string workingDirectory = ResolvedDirectory(".");
    std::string path = table;
    // Bounded like the kernel's own symlink resolution, so a loop ends.
    for (int hops = 0; hops <= 40 && !workingDirectory.empty(); ++hops) {
        const size_t slash = path.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (IsDotplotFileName(name) && ResolvedDirectory(dir) == workingDirectory) {
            dotplot = name;
            return true;
        }
        char target[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), target, sizeof target);
        if (n <= 0 || n == static_cast<ssize_t>(sizeof target)) break;
        path = target[0] == '/' ? std::string(target, n) : dir + "/" + std::string(target, n);
    }
    for (const std::string &name : dotplots) {
        if (!SameFile(table.c_str(), name.c_str())) continue;
        dotplot = name;
        return true;
    }
    return false;
}

// Writes the refusal and returns false when the table is a dot-plot file of -d.
bool TableClearOfDotplots(const char *table, const std::vector<std::string> &dotplots) {
    std::string dotplot;
    if (!makeDotplot || !TableIsDotplotFile(table, dotplots, dotplot)) return true;
    WriteWhole(stdout, std::string("flipscan: cannot write result table '") + table +
                           "': -d rewrites it as the dot-plot file '" + dotplot + "'\n");
    return false;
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
    // Read once: both checks compare with the dot-plot files already there.
    const std::vector<std::string> dotplots = makeDotplot ? DotplotFilesPresent() : std::vector<std::string>();
    if (!OutputsLeaveInputsAlone(argv, dotplots) || !TableClearOfDotplots(argv[3], dotplots)) return 1;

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
    std::string dotplot;
    int dotplotError;
    if (FirstDotplotFailure(dotplot, dotplotError)) {
        WriteWhole(stdout, "flipscan: cannot write dot-plot file '" + dotplot + "': " + ErrorText(dotplotError) + "\n");
        status = 1;
    }
    return status;
}
