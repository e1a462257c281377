#include "printing/RecordMerge.h"

#include "data/table/DataTable.h"
#include "data/table/RecordText.h"
#include "elements/CBarcode.h"
#include "elements/CDBImage.h"
#include "elements/CElement.h"

#include <utility>

namespace RecordMerge {
namespace {
const QString kTokenStart = QStringLiteral("[#num");
constexpr int kMaxCounter = 0x7FFFFFFF;
const QString kTokenEnd = QStringLiteral("#]");

using RecordText::cell;
using RecordText::readNumber;

QString withoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }
} // namespace

bool hasCounterToken(const QString &text)
{
    const QString plain = withoutBlanks(text.toLower());
    return plain.contains(QStringLiteral("[#num#]")) || plain.contains(QStringLiteral("[#num,"));
}

QString applyCounter(const QString &text, int counter)
{
    const qsizetype start = text.indexOf(kTokenStart);
    if (start < 0)
        return text; // written in capitals: detected, but there is no token to replace
    // The end is looked for after the start, so a stray "#]" before the token can't cut
    // a token of negative length.
    const qsizetype end = text.indexOf(kTokenEnd, start);
    if (end < 0)
        return text;
    const QString token = text.mid(start, end + kTokenEnd.size() - start);
    const QString plain = withoutBlanks(token);

    int first = 1, step = 1;
    const qsizetype firstComma = plain.indexOf(QLatin1Char(','));
    const qsizetype lastComma = plain.lastIndexOf(QLatin1Char(','));
    if (firstComma >= 0 && firstComma == lastComma) {
        const QString value = plain.mid(firstComma + 1).remove(kTokenEnd);
        if (!value.isEmpty())
            first = readNumber(value);
    } else if (firstComma >= 0) {
        const QString value = plain.mid(firstComma + 1, lastComma - firstComma - 1);
        if (!value.isEmpty())
            first = readNumber(value);
        const QString stepText = plain.mid(lastComma + 1).remove(kTokenEnd);
        if (!stepText.isEmpty())
            step = readNumber(stepText);
    }
    const long long number = (long long)step * counter + first;
    QString result = text;
    return result.replace(token, QString::number(number));
}

int CellMerge::apply(CElement &e, const DataTable &table, int record, int counter)
{
    const bool recordExists = record >= 0 && record <= table.rowCount() - 2;
    Saved saved{&e, e.m_text, {}, 0, {}};
    bool changed = false;
    if (auto *barcode = dynamic_cast<CBarcode *>(&e); barcode && barcode->m_recordShown) {
        // The cell draws its own record (or the data), not the first record the design shows.
        saved.recordShown = std::exchange(barcode->m_recordShown, std::nullopt);
        changed = true;
    }
    if (auto *picture = dynamic_cast<CDBImage *>(&e)) {
        saved.fileName = picture->m_currentFileName;
        saved.pictureIndex = picture->m_currentPicture;
        if (picture->isColumnMode()) {
            if (recordExists) {
                picture->m_currentFileName = cell(table, record, readNumber(picture->m_column));
                changed = true;
            }
        } else {
            picture->m_currentPicture = record;
            changed = true;
        }
    }
    if (e.TakesRecordValues() && recordExists) {
        e.m_text = cutValueText(valueText(e.m_columnList, table, record));
        changed = true;
    }
    if (hasCounterToken(e.m_text)) {
        e.m_text = applyCounter(e.m_text, counter);
        changed = true;
        if (counter < kMaxCounter)
            ++counter;
    }
    if (changed)
        m_saved.push_back(std::move(saved));
    return counter;
}

void CellMerge::restore()
{
    for (const Saved &s : m_saved) {
        s.element->m_text = s.text;
        if (auto *picture = dynamic_cast<CDBImage *>(s.element)) {
            picture->m_currentFileName = s.fileName;
            picture->m_currentPicture = 0;
        }
        if (auto *barcode = dynamic_cast<CBarcode *>(s.element))
            barcode->m_recordShown = s.recordShown;
    }
    m_saved.clear();
}
} // namespace RecordMerge
