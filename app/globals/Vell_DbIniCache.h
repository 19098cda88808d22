#pragma once

#include <QString>
#include <QStringList>

class TOxalDataSet;

// The cache of the office-wide settings rows (T_DBINI) in DbIniT, and the
// editing copies that settings windows work on. A section name works as a
// prefix: it selects every section that begins with it, as SQL LIKE does.

// The condition of a set of sections, and the check that a notice from another
// client carries exactly that form, are Oxal_SectionsCondition and
// Oxal_IsSectionsCondition.
// The select of the re-read of the sections of a condition.
QString Vell_DbIni_ReadRowsSql(const QString &condition);
extern const QString Vell_DbIni_SelectAllSql;

// Replaces the cache with every row of `allRows` (the select of all rows) and
// makes LOGIC_IDX current.
void Vell_DbIni_Load(TOxalDataSet &DbIniT, const TOxalDataSet &allRows);
// Merges rows read again into the cache, by section and key: a row found
// takes the read row's ID, users, value, type and update time; a new one also
// its section, key and insert time. Rows the database no longer has stay.
void Vell_DbIni_MergeRows(TOxalDataSet &DbIniT, const TOxalDataSet &rows);
// Deletes the cached rows of the sections the names select.
void Vell_DbIni_DeleteSections(TOxalDataSet &DbIniT, const QStringList &names);
// Fills an editing copy with every cached row (of every section, whatever the
// names) and marks it unchanged, so that a write-back sends only what the
// window changes afterwards. An editing copy without columns takes the
// cache's.
void Vell_DbIni_OpenSections(const TOxalDataSet &DbIniT, TOxalDataSet &editing);
