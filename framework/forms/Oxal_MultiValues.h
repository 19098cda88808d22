#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QWidget;
class TOxalIniFile;
class TOxalStrHolder;
class TOxalStrings;

// The values of whole groups of controls, one key per control: Names[i], or
// the control's object name where Names is shorter. Controls are matched by
// their exact class (a subclass is skipped silently): the framework's edit,
// date edit, numeric edit, date range, value button and combo box, and, until
// the framework's mini-HTML check box and radio button exist, Qt's own, and
// Qt's plain edit in place of the platform's edit with buttons. A date range
// ignores the defaults given: it falls back to today to today, between.
void Oxal_WriteMultiVal(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                        const QStringList &Names, bool UseObjVal);
void Oxal_ReadMultiVal(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                       const QStringList &Names, const QVariantList &DefVals, bool UseObjVal);
// Only combo boxes, always by the selected item's object.
void Oxal_WriteMultiValIntObj(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                              const QStringList &Names);
void Oxal_ReadMultiValIntObj(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                             const QStringList &Names, const QVariantList &DefVals);
// The string-holder twins: combo boxes always by index; the plain edit is not kept.
void Oxal_SHWriteMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names);
void Oxal_SHReadMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names,
                         const QVariantList &DefVals);
// The in-memory twins, on a typed string list (no section).
void Oxal_SLWriteMultiVal(TOxalStrings &SL, const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal);
void Oxal_SLReadMultiVal(TOxalStrings &SL, const QList<QWidget *> &Ctrls, const QStringList &Names,
                         const QVariantList &DefVals, bool UseObjVal);
