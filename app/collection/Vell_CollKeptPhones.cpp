#include "Vell_CollKeptPhones.h"

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>

#include <QSet>

void TVell_CollKeptPhones::keep(const TOxalDataSet &page, const QString &debtorField, const QList<int> &debtors,
                                qint64 now)
{
    TOxalTableImage all = Oxal_DataSetToImage(page);
    const int debtorColumn = all.fieldIndex(debtorField);
    if (debtorColumn < 0)
        return;
    TOxalTableImage empty;
    empty.fields = all.fields;
    empty.fields.removeAt(debtorColumn);
    const QSet<int> asked(debtors.cbegin(), debtors.cend());
    for (const int debtor : asked)
        m_kept.insert(debtor, TKept{empty, now});
    for (QList<QVariant> &row : all.rows) {
        const int debtor = row.at(debtorColumn).toInt();
        if (!asked.contains(debtor))
            continue;
        const auto kept = m_kept.find(debtor);
        row.removeAt(debtorColumn);
        kept->phones.rows.append(std::move(row));
    }
}

const TOxalTableImage *TVell_CollKeptPhones::phonesOf(int debtor, qint64 now) const
{
    const auto kept = m_kept.constFind(debtor);
    if (kept == m_kept.cend() || now - kept->since >= KeepMs)
        return nullptr;
    return &kept->phones;
}
