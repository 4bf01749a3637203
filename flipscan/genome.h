// Loading the FASTA genome and the map from record name to record.
#pragma once

#include <string>

// Fills genome and chromMap from the FASTA file at path; chromMap maps each record's
// full title and, where it differs, the title's first word (up to a blank, tab or
// carriage return). A full title wins over another record's first word, and among
// equal keys of one kind the later record wins. On a file that cannot be
// opened, mapped or read as FASTA it writes the reason on standard output and
// returns false.
bool LoadGenome(const std::string &path);
