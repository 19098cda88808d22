#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QWidget;
class TOxalIniFile;
class TOxalStrHolder;
class TOxalStrings;

// The values of whole groups of controls, one key per control: Names[i], or
// the control's object name where Names is shorter; the default of control i
// is DefVals[i], or false, the empty text or 0 where DefVals is shorter.
// Controls are matched by their exact class (a subclass, and any other
// control, is skipped silently): the mini-HTML check box and radio button
// (reading a checked radio button unchecks its group), the framework's edit,
// edit with buttons, button edit, file-name edit, date edit, numeric edit,
// date range, value button (IntValue) and combo box; a null entry is a gap.
// A date range ignores the defaults given: it falls back to today to today,
// between.
void Oxal_WriteMultiVal(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                        const QStringList &Names, bool UseObjVal);
void Oxal_ReadMultiVal(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                       const QStringList &Names, const QVariantList &DefVals, bool UseObjVal);
// Only combo boxes, always by the selected item's object.
void Oxal_WriteMultiValIntObj(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                              const QStringList &Names);
void Oxal_ReadMultiValIntObj(TOxalIniFile &ini, const QString &section, const QList<QWidget *> &Ctrls,
                             const QStringList &Names, const QVariantList &DefVals);
// The string-holder twins: combo boxes always by index; the edit with buttons is not kept.
void Oxal_SHWriteMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names);
void Oxal_SHReadMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names,
                         const QVariantList &DefVals);
// The in-memory twins, on a typed string list (no section).
void Oxal_SLWriteMultiVal(TOxalStrings &SL, const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal);
void Oxal_SLReadMultiVal(TOxalStrings &SL, const QList<QWidget *> &Ctrls, const QStringList &Names,
                         const QVariantList &DefVals, bool UseObjVal);
