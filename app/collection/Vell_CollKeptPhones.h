#pragma once

#include <Oxal_TableImage.h>

#include <QHash>
#include <QList>

class TOxalDataSet;

// The phones of the debtors one request of the workbench brought for the
// rows around the current one, each debtor's kept for a few seconds: moving
// among those rows shows them without asking the server again, and what is
// shown is never older than the keep time.
class TVell_CollKeptPhones
{
public:
    static constexpr qint64 KeepMs = 3000;

    // The page's rows, split by the debtor in `debtorField` (a column the
    // kept phones leave out), as they were at `now`; every debtor asked
    // for is kept, one without phones with none.
    void keep(const TOxalDataSet &page, const QString &debtorField, const QList<int> &debtors, qint64 now);
    // The debtor's phones when kept less than KeepMs before `now`, else none.
    const TOxalTableImage *phonesOf(int debtor, qint64 now) const;
    void forget(int debtor) { m_kept.remove(debtor); }
    void clear() { m_kept.clear(); }

private:
    struct TKept {
        TOxalTableImage phones;
        qint64 since = 0;
    };
    QHash<int, TKept> m_kept;
};
