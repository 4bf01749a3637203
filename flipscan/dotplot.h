// Dot-plot files of the inversion detector, for inspecting one detector run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stranded_fragment.h"

// "dotplot.0.tab": forward anchors as x, y, 0, then reverse-complement anchors as
// qlen - x, y, 1.
void WriteAnchorDotplot(const std::vector<StrandedFragment> &forward, const std::vector<StrandedFragment> &rc,
                        unsigned int qlen);
// "candidate_boxex.tab": first and last anchor of each candidate in read coordinates.
void WriteCandidateBoxes(const std::vector<std::vector<StrandedFragment>> &candidates, unsigned int qlen);
// "dotplot.candidate.<t>.tab": the merged set of candidate t's re-chaining test.
void WriteCandidateDotplot(int t, const std::vector<StrandedFragment> &merged);
// "box.candidate.<t>.tab": candidate t's box before its test.
void WriteCandidateBox(int t, const int box[4]);

// True for a name that one of the functions above writes.
bool IsDotplotFileName(std::string_view name);

// Replaces path by a file holding exactly content, through a temporary file in the
// same directory, so that concurrent writers never leave a mix of two contents.
// Returns 0, or the errno why the file cannot be written (path then stays as it was
// and no temporary file is left).
int ReplaceFileAtomically(const std::string &path, const std::string &content);

// The first dot-plot file of the run that could not be written: true, with its name
// and the errno why, when one failed. Safe to call while workers write.
bool FirstDotplotFailure(std::string &name, int &err);
