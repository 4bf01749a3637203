// Per-read worker of flipscan and the run's shared configuration and state.
#pragma once

#include <semaphore.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pbdata/FASTASequence.hpp>

// Options, set by main before the first worker starts and only read afterwards.
extern int wordSize;
extern int window;
extern bool doSoftClip;
extern bool makeDotplot;
extern bool makeRC;
extern bool isFofn;

// Progress count of the reads that reached the detector, shared by all workers.
extern std::atomic<int> seqIndex;

extern std::ofstream tableOut;  // written under semaphores[1]
extern std::ifstream samIn;     // read under semaphores[0]
extern std::vector<FASTASequence> genome;
// Full record title to its genome entry; std::less<> lets workers look up a column
// view without building a string.
extern std::map<std::string, FASTASequence *, std::less<>> chromMap;
extern sem_t semaphores[2];

// Set when the run must end early; a worker takes no further line once it is set.
extern std::atomic<bool> stopWorkers;
// errno of the first result-table line that could not be written, 0 while none failed;
// written under semaphores[1], read by main after the workers are joined.
extern int tableError;

// Start routine of a worker thread: takes SAM lines until its input ends or the run
// is stopped.
void *Flipscan(void *);

// The text of errno value err, safe to call on any thread (unlike strerror).
std::string ErrorText(int err);

// Writes text with one call and flushes it, so that lines of concurrent workers never
// interleave.
void WriteWhole(FILE *stream, const std::string &text);

// Opens the SAM file (the input or a listed one) at path into in; false, with err the
// errno why, when it cannot be read. A directory opens as a stream but yields no line,
// so it is refused like a missing file.
bool OpenSamFile(const std::string &path, std::ifstream &in, int &err);
