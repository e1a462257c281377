#pragma once
// What the Print and Print Preview commands check before a job, and the messages they
// show when a design can't be printed.
#include <QString>

class CVellixDoc;

namespace PrintChecks {
extern const QString kColumnNotSet;
extern const QString kNoDataSource;
extern const QString kTwoSidedQuestion;
extern const QString kUnexpectedError;
// After a job in which barcodes could not encode the data of some labels (they print as a
// hatched box): "%1" is the number of those labels.
extern const QString kBadDataCells;

struct Scan {
    bool twoSided = false;      // some element lies on the back side
    bool hasLinkedText = false; // some element takes record values (database text, linked barcode)
    bool columnMissing = false; // some database text has an empty column list
};
Scan scan(const CVellixDoc &doc);

enum class Command { Print, Preview };
// Shows the message of the first check that fails and returns false. Print checks the
// column lists, the data source and asks the two-sided question; Preview checks the data
// source only. `askTwoSided` false leaves the question out (printing into a file).
bool passes(const CVellixDoc &doc, const Scan &scan, Command command, bool askTwoSided = true);

// Tells of the labels printed with bad barcode data; nothing when there were none.
void reportBadData(int cells);
} // namespace PrintChecks
