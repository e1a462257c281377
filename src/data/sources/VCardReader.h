#pragma once
// Reads a vCard contacts file (.vcf) into a data table: one record per card, with the
// columns of vCardColumns(). Name and organisation come from FN, N, ORG and TITLE; the
// address columns from the preferred ADR (else the first), its label from the ADR's LABEL
// parameter or the LABEL property that goes with it; Email and Phone are the preferred (else
// the first) EMAIL and TEL. Every cell is cut at 255 characters.
#include "data/sources/VCardParser.h"
#include "data/table/DataTable.h"

#include <QString>
#include <QStringList>

// "Full Name", "Given Name", "Family Name", ... "Email", "Phone": the table's row 0.
const QStringList &vCardColumns();

// The record of one card, as wide as vCardColumns().
QStringList vCardRecord(const VCard &card);

// On failure the message has been shown through prompt() and `table` is unchanged: a file
// that can't be opened, one without any card, or more cards than the table budget holds.
bool LoadVCardFile(const QString &path, DataTable &table);

// Whether the file starts (after a byte-order mark and blank lines) with "BEGIN:VCARD".
bool looksLikeVCard(const QString &path);
