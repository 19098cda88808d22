#pragma once

#include <QStringList>

// The condition of a settings-sections notice: one term per changed section,
// "(INI_SECTION like '" + section + "%')", joined with " OR "; quotes inside
// a name are doubled. Another client runs it as SQL, so a receiver takes only
// a text of exactly this form.
QString Oxal_SectionsCondition(const QStringList &sections);
bool Oxal_IsSectionsCondition(const QString &condition);
