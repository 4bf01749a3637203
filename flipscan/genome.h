// Loading the FASTA genome and the map from record title to record.
#pragma once

#include <string>

// Fills genome and chromMap from the FASTA file at path. On a file that cannot be
// opened, mapped or read as FASTA it writes the reason on standard output and
// returns false.
bool LoadGenome(const std::string &path);
