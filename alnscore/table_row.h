// One row of the accuracy table, formatted into a reusable buffer.
#pragma once

#include <cstdint>
#include <string>

#include "sam_legacy.h"

// Mapping quality at or below which a record gives no row.
const int MIN_TABLE_MAPQ = 30;

// The count of records read goes to standard error at every multiple of this.
const int TABLE_PROGRESS_INTERVAL = 100000;

// Adds one record to the count of records read; true when the count reaches a
// multiple of TABLE_PROGRESS_INTERVAL. 64 bits: a deep short-read BAM holds more
// than 2^31 records.
inline bool CountRecord(int64_t &count) { return ++count % TABLE_PROGRESS_INTERVAL == 0; }

// The header line, newline included.
const char *TableHeader(bool printNames);

// Replaces `row` with the record's row, newline included: [name] reference, start,
// end, qLength, tLength, accuracy. `row` keeps its capacity, so rows after the first
// few allocate nothing.
void FormatRow(const bam1_t *b, const bam_hdr_t *header, bool printNames, std::string &row);
