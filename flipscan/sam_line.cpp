/*
 * Reads the needed parts of a SAM line and makes the numeric decisions around them: the reference
 * window to cut, the soft clips at both ends, and whether a detector result counts. The functions
 * share no state. The split columns are views into the caller's line, so that string must stay
 * alive and unchanged while they are in use.
 */
#include "sam_line.h"

#include <charconv>
#include <climits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsAligned(char op) { return op == 'M' || op == 'I' || op == 'D'; }

}  // namespace

void SplitSamColumns(std::string &line, SamColumns &columns) {
    columns = SamColumns();
    // Indexed by column; a null entry is not stored, though its number is still checked.
    std::string_view *wanted[10] = {&columns.qname, nullptr, &columns.rname, &columns.pos, nullptr,
                                    &columns.cigar, nullptr,  nullptr,        &columns.tlen, &columns.seq};
    // FLAG, POS, MAPQ, PNEXT, TLEN: a column that is no number ends the reading, as a
    // formatted read of the line would, so the columns after it stay empty.
    const char *const numeric[10] = {nullptr, "FLAG", nullptr, "POS",  "MAPQ",
                                     nullptr, nullptr, "PNEXT", "TLEN", nullptr};
    size_t i = 0, n = line.size();
    int unused;
    for (int col = 0; col < 10; ++col) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i == n) break;
        size_t start = i;
        while (i < n && !IsBlank(line[i])) ++i;
        const std::string_view text(line.data() + start, i - start);
        // Counted before the number check, so count includes a column that turns out to be bad.
        columns.count = col + 1;
        if (wanted[col]) *wanted[col] = text;
        if (col == 9) columns.seqBytes = line.data() + start;
        if (numeric[col] && !ParseInt(text, unused)) {
            columns.badNumber = numeric[col];
            break;
        }
    }
}

// from_chars takes a minus but no plus, so one leading plus is removed first. The whole text must
// be used up: "12x" returns false, yet value already holds 12 by then.
bool ParseInt(std::string_view text, int &value) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+') return false;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// With pos 1000, tlen 500 and w 100 on a long chromosome, the window starts at 900 and is 700
// long. On a chromosome of 1550 bases it is cut to 650. refStart may be changed even when the
// result is false; refLength is not.
bool CutWindow(int pos, int tlen, int w, uint32_t chromLength, int &refStart, int &refLength) {
    // Wrap-around 32-bit sums, computed unsigned so that overflow is defined.
    const uint32_t upos = static_cast<uint32_t>(pos), uw = static_cast<uint32_t>(w),
                   utlen = static_cast<uint32_t>(tlen);
    const uint32_t end = upos + uw + utlen;
    const int32_t start = static_cast<int32_t>(upos - uw);
    int32_t length;
    if (end <= chromLength) {
        if (start >= 0) {
            refStart = start;
            length = static_cast<int32_t>(utlen + 2 * uw);
        } else {
            refStart = 0;
            length = static_cast<int32_t>(upos + utlen);
        }
    } else if (start >= 0) {
        refStart = start;
        length = static_cast<int32_t>(chromLength - static_cast<uint32_t>(start));
    } else {
        refStart = 0;
        length = static_cast<int32_t>(chromLength - uw);
    }
    if (static_cast<uint32_t>(refStart) > chromLength || length < 0 || static_cast<uint32_t>(length) > chromLength)
        return false;
    // A length of 0 stands for everything up to the chromosome's end.
    uint64_t finalLength = length == 0 ? chromLength - static_cast<uint32_t>(refStart) : static_cast<uint32_t>(length);
    // Summed in 64 bits so that the bound check itself cannot wrap.
    if (static_cast<uint64_t>(refStart) + finalLength > chromLength) return false;
    refLength = static_cast<int>(finalLength);
    return true;
}

// For 5H10S80M7S the front clip is 10 and the end clip 7.
void GetSoftClips(std::string_view cigar, int &frontClip, int &endClip, std::vector<std::pair<int, char>> &ops) {
    ops.clear();
    size_t i = 0;
    bool readable = true;
    while (readable && i < cigar.size()) {
        long long length = 0;
        size_t digits = 0;
        while (i < cigar.size() && cigar[i] >= '0' && cigar[i] <= '9') {
            length = length * 10 + (cigar[i] - '0');
            // Tested after every digit, so the long long cannot overflow however long the number
            // is.
            if (length > INT_MAX) readable = false;  // a length that no int holds ends the list
            if (!readable) break;
            ++i;
            ++digits;
        }
        // A missing number or operation ends the list but keeps what was read, so "*" gives no
        // operations and two zero clips.
        if (!readable || digits == 0 || i == cigar.size()) break;
        ops.emplace_back(static_cast<int>(length), cigar[i]);
        ++i;
    }
    frontClip = 0;
    endClip = 0;
    size_t firstAligned = 0;
    for (size_t j = 0; j < ops.size(); ++j) {
        if (IsAligned(ops[j].second)) {
            firstAligned = j;
            break;
        }
        if (ops[j].second == 'S') frontClip = ops[j].first;
    }
    // Stopping above firstAligned keeps a front clip from being counted again as the end clip.
    for (size_t j = ops.size(); j-- > firstAligned + 1;) {
        if (IsAligned(ops[j].second)) break;
        if (ops[j].second == 'S') endClip = ops[j].first;
    }
}

// Needs at least 21 anchors and a box clear of both read ends: for a read of 1000 bases, box[0]
// above 10 and box[1] below 990.
bool AcceptResult(int count, const int box[4], int readLength) {
    const float length = static_cast<float>(readLength);
    return count > 20 && static_cast<float>(box[0]) > 0.01f * length && 0.99f * length > static_cast<float>(box[1]);
}
