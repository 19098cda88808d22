#pragma once

#include "Oxal_DataSetTypes.h"

#include <QList>
#include <QString>

#include <vector>

class TOxalDataColumn;
class TOxalDataSet;

// One named index of a dataset: the row slots sorted on its fields. It is
// built on first use and then kept up to date: added rows wait in a pending
// list that is merged in when the order is next needed, removed rows are
// found by their (unchanged) key.
class TOxalDataSetIndex
{
public:
    TOxalDataSetIndex(const TOxalDataSet &dataSet, const QString &name, const QList<int> &fields,
                      TOxalIndexOptions options);

    const QString &name() const { return m_name; }
    const QList<int> &fields() const { return m_fields; }
    TOxalIndexOptions options() const { return m_options; }
    bool isUnique() const { return m_options.testFlag(TOxalIndexOption::Unique); }
    bool isCaseInsensitive() const { return m_options.testFlag(TOxalIndexOption::CaseInsensitive); }

    const std::vector<int> &order(const std::vector<int> &rows);
    void invalidate();
    void added(int slot);
    void removed(int slot);
    // Places a row at once (after rows of an equal key) and returns its place.
    int insertNow(int slot, const std::vector<int> &rows);
    // Where `slot` would go, after rows of an equal key.
    int upperBound(int slot, const std::vector<int> &rows) { return upperBound(slot, int(m_fields.size()), rows); }

    // Comparisons on the first `fieldCount` fields (all when negative).
    int compare(int a, int b, int fieldCount = -1) const;
    int lowerBound(int probeSlot, int fieldCount, const std::vector<int> &rows);
    int upperBound(int probeSlot, int fieldCount, const std::vector<int> &rows);
    bool keyDiffers(int a, int b) const { return compare(a, b) != 0; }

private:
    struct KeyPart
    {
        const TOxalDataColumn *column;
        bool caseInsensitive;
    };

    void build(const std::vector<int> &rows);
    void mergePending();

    QString m_name;
    QList<int> m_fields;
    TOxalIndexOptions m_options;
    std::vector<KeyPart> m_parts;
    int m_direction;
    std::vector<int> m_order;
    std::vector<int> m_pending;
    bool m_built = false;
};
