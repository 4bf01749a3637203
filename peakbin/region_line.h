// One line of the region file: reference name, 0-based start and exclusive end,
// separated by white space; further columns are not read.
#pragma once

#include <string>

struct RegionLine {
    std::string name;
    int start = 0;
    int end = 0;
};

// Reads the three items with stream extraction (so "110abc" gives 110). Returns an
// empty string on success, else why the line could not be read.
std::string ParseRegionLine(const std::string &line, RegionLine &region);
