#include "Vell_DbIniCache.h"

#include "Vell_DbIniSettings.h"
#include "Vell_HelpTableFill.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <QRegularExpression>

namespace {

const QString Section = QStringLiteral("INI_SECTION");
const QString Key = QStringLiteral("INI_VAR");

bool matchesPrefix(const QString &section, const QString &prefix)
{
    if (section.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        // As LIKE reads the name: an underscore stands for any one character.
        if (prefix[i] != u'_' && prefix[i] != section[i])
            return false;
    }
    return true;
}

void copyMergedColumns(TOxalDataSet &cache, const TOxalDataSet &rows, int position)
{
    for (const char *name : {"INI_ID", "INI_USER_INS", "INI_USER_UPD", "INI_VALUE", "INI_TYPE", "INI_WHEN_UPD"}) {
        const QString column = QString::fromLatin1(name);
        cache.fieldByName(column).setValue(rows.valueAt(position, rows.fieldByName(column).index()));
    }
}

} // namespace

const QString Vell_DbIni_SelectAllSql = QStringLiteral("select * from T_DBINI order by INI_SECTION,INI_VAR");

QString Vell_DbIni_ReadRowsSql(const QString &condition)
{
    return QStringLiteral("select * from T_DBINI where ") + condition + QStringLiteral(" order by INI_ID");
}

void Vell_DbIni_Load(TOxalDataSet &DbIniT, const TOxalDataSet &allRows)
{
    Vell_FillByName(DbIniT, allRows);
    DbIniT.setIndexName(QStringLiteral("LOGIC_IDX"));
    Vell_Apply_DbIniSettings(DbIniT);
}

void Vell_DbIni_MergeRows(TOxalDataSet &DbIniT, const TOxalDataSet &rows)
{
    const int section = rows.fieldByName(Section).index();
    const int key = rows.fieldByName(Key).index();
    const int inserted = rows.fieldByName(QStringLiteral("INI_WHEN_INS")).index();
    for (int position = 0; position < rows.recordCount(); ++position) {
        const QVariant sectionName = rows.valueAt(position, section);
        const QVariant keyName = rows.valueAt(position, key);
        if (DbIniT.locate(Section + u';' + Key, {sectionName, keyName})) {
            DbIniT.edit();
        } else {
            DbIniT.append();
            DbIniT.fieldByName(Section).setValue(sectionName);
            DbIniT.fieldByName(Key).setValue(keyName);
            DbIniT.fieldByName(QStringLiteral("INI_WHEN_INS")).setValue(rows.valueAt(position, inserted));
        }
        copyMergedColumns(DbIniT, rows, position);
        if (!DbIniT.post())
            throw TOxalDataSetError(DbIniT.lastError());
    }
}

void Vell_DbIni_DeleteSections(TOxalDataSet &DbIniT, const QStringList &names)
{
    const int section = DbIniT.fieldByName(Section).index();
    Vell_DeleteRows(DbIniT, [&DbIniT, &names, section](int position) {
        const QString name = DbIniT.valueAt(position, section).toString();
        return std::any_of(names.begin(), names.end(),
                           [&name](const QString &prefix) { return matchesPrefix(name, prefix); });
    });
}

void Vell_DbIni_OpenSections(const TOxalDataSet &DbIniT, TOxalDataSet &editing)
{
    // A window that did not read the table's columns gets the cache's.
    if (editing.fieldCount() == 0)
        editing.copyStructureFrom(DbIniT);
    if (editing.isActive())
        editing.emptyTable();
    else
        editing.open();
    editing.appendRowsFrom(DbIniT);
    editing.clearChangeLog();
    // The copy holds the cache's rows as they are.
    Vell_Apply_DbIniSettings(editing);
}
