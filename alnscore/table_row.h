// One row of the accuracy table, formatted into a reusable buffer.
#pragma once

#include <string>

#include "sam_legacy.h"

// Mapping quality at or below which a record gives no row.
const int MIN_TABLE_MAPQ = 30;

// The header line, newline included.
const char *TableHeader(bool printNames);

// Replaces `row` with the record's row, newline included: [name] reference, start,
// end, qLength, tLength, accuracy. `row` keeps its capacity, so rows after the first
// few allocate nothing.
void FormatRow(const bam1_t *b, const bam_hdr_t *header, bool printNames, std::string &row);
