/*
 * Each writer builds its whole file as text in memory, then passes it through WriteDotplotFile to
 * ReplaceFileAtomically. A failed write does not stop the run: the first failure is kept under a
 * lock until FirstDotplotFailure copies it out. IsDotplotFileName recognises the names the writers
 * build, so a changed or added name must be changed in both places.
 */
#include "dotplot.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <mutex>

namespace {

template <typename T>
void AppendNumber(std::string &out, T value) {
    // A 64-bit integer needs at most 20 characters with its sign, so to_chars cannot run out of
    // room and its error code is not checked.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void AppendAnchorLine(std::string &out, unsigned int x, unsigned int y, char strand) {
    AppendNumber(out, x);
    out += '\t';
    AppendNumber(out, y);
    out += '\t';
    out += strand;
    out += '\n';
}

std::atomic<unsigned long> tempCounter{0};

// write() may take only part of the data, so the loop goes on from the first unwritten byte. On
// false, errno still holds the reason, which the caller reads.
bool WriteAll(int fd, const std::string &content) {
    const char *p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::mutex failureLock;
std::string failedName;  // guarded by failureLock
int failedErr = 0;       // guarded by failureLock

// Writes one dot-plot file; the run goes on after a failure, and main reports the first.
void WriteDotplotFile(const std::string &name, const std::string &content) {
    const int err = ReplaceFileAtomically(name, content);
    if (err == 0) return;
    std::lock_guard<std::mutex> lock(failureLock);
    // A nonzero failedErr doubles as the mark that a failure is stored, so later ones leave the
    // first in place.
    if (failedErr != 0) return;
    failedName = name;
    failedErr = err;
}

}  // namespace

int ReplaceFileAtomically(const std::string &path, const std::string &content) {
    // A name unique to this process and call; rename() in the same directory is atomic.
    std::string temp = path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(tempCounter.fetch_add(1));
    // O_EXCL makes an existing file of that name an error, and returning here leaves that file
    // alone; the unlink below only removes a file this call created.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    // errno is saved before close(), which could overwrite it.
    int err = WriteAll(fd, content) ? 0 : errno;
    if (close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && rename(temp.c_str(), path.c_str()) == 0) return 0;
    if (err == 0) err = errno;
    unlink(temp.c_str());
    return err;
}

bool FirstDotplotFailure(std::string &name, int &err) {
    std::lock_guard<std::mutex> lock(failureLock);
    if (failedErr == 0) return false;
    name = failedName;
    err = failedErr;
    return true;
}

bool IsDotplotFileName(std::string_view name) {
    if (name == "dotplot.0.tab" || name == "candidate_boxex.tab") return true;
    for (std::string_view prefix : {"dotplot.candidate.", "box.candidate."}) {
        if (name.substr(0, prefix.size()) != prefix) continue;
        std::string_view number = name.substr(prefix.size());
        const size_t dot = number.find('.');
        if (dot == std::string_view::npos || number.substr(dot) != ".tab") continue;
        number = number.substr(0, dot);
        // The candidate number as std::to_string writes it.
        int t;
        auto res = std::from_chars(number.data(), number.data() + number.size(), t);
        // Converting back refuses other spellings of a number: "03" parses as 3, but to_string
        // gives "3". An empty number already fails in from_chars, and t is read only after that
        // check.
        if (res.ec == std::errc() && res.ptr == number.data() + number.size() && t >= 0 && std::to_string(t) == number)
            return true;
    }
    return false;
}

void WriteAnchorDotplot(const std::vector<StrandedFragment> &forward, const std::vector<StrandedFragment> &rc,
                        unsigned int qlen) {
    std::string out;
    out.reserve((forward.size() + rc.size()) * 16);
    for (const StrandedFragment &a : forward) AppendAnchorLine(out, a.x, a.y, '0');
    for (const StrandedFragment &a : rc) AppendAnchorLine(out, qlen - a.x, a.y, '1');
    WriteDotplotFile("dotplot.0.tab", out);
}

void WriteCandidateBoxes(const std::vector<std::vector<StrandedFragment>> &candidates, unsigned int qlen) {
    std::string out;
    for (size_t t = 0; t < candidates.size(); ++t) {
        // front() and back() need an anchor. The skipped candidate still uses up its index, so if
        // only candidate 1 of three is empty, the lines end in 0 and 2.
        if (candidates[t].empty()) continue;
        const StrandedFragment &first = candidates[t].front();
        const StrandedFragment &last = candidates[t].back();
        // Turns a reverse-complement position into a read position: with qlen 1000, x 200 becomes
        // 799.
        AppendNumber(out, qlen - 1 - first.x);
        out += ' ';
        AppendNumber(out, first.y);
        out += ' ';
        AppendNumber(out, qlen - 1 - last.x);
        out += ' ';
        AppendNumber(out, last.y);
        out += ' ';
        AppendNumber(out, static_cast<int>(t));
        out += '\n';
    }
    // Without candidates this still writes an empty file, replacing any boxes from an earlier
    // call.
    WriteDotplotFile("candidate_boxex.tab", out);
}

void WriteCandidateDotplot(int t, const std::vector<StrandedFragment> &merged) {
    std::string out;
    out.reserve(merged.size() * 16);
    for (const StrandedFragment &a : merged) AppendAnchorLine(out, a.x, a.y, '0');
    WriteDotplotFile("dotplot.candidate." + std::to_string(t) + ".tab", out);
}

void WriteCandidateBox(int t, const int box[4]) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out += ' ';
        AppendNumber(out, box[i]);
    }
    out += '\n';
    WriteDotplotFile("box.candidate." + std::to_string(t) + ".tab", out);
}
