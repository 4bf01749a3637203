/*
 * Extracts name, start and end in that order and returns at the first that fails, so later fields
 * keep their earlier values.
 */
#include "region_line.h"

#include <sstream>

std::string ParseRegionLine(const std::string &line, RegionLine &region) {
    std::istringstream in(line);
    if (!(in >> region.name)) return "no reference name";
    if (!(in >> region.start)) return "the start is missing or not a 32-bit integer";
    if (!(in >> region.end)) return "the end is missing or not a 32-bit integer";
    return "";
}
