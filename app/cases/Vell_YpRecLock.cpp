/*
 * Locks and unlocks the case form. LockFields is the entry: it first sets the controls by mode,
 * then lets the rights in m_stdFields narrow or hide them, and finally passes the lock on to the
 * further pages. The order matters, since the rights pass overwrites what the mode pass has set
 * for the fields it names. fieldControls ties a field name to its labels and controls, and
 * m_lockedByRight keeps the list views that the last rights pass left without editing.
 */
#include "Vell_YpRec.h"

#include <Oxal_DateEdit.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Vell_ApplInfo.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The standard fields of cases whose controls follow the user's rights.
const QStringList &ypLockRestrictable()
{
    static const QStringList fields = {u"YP_CUST"_s,    u"YP_ARC1"_s,   u"YP_ARC2"_s,   u"YP_THEMA"_s, u"YP_PLACE"_s,
                                       u"YP_BEGDATE"_s, u"YP_ENDDATE"_s, u"YP_STATUS"_s, u"YP_ANTI"_s,  u"YP_DIKAST"_s,
                                       u"YP_USER"_s,    u"YP_CATEG"_s,  u"YP_CUSTST"_s};
    return fields;
}

// A text field is made read-only (showing the button face when its rights
// say so); every other control is disabled.
void ypLockControl(QWidget *control, bool editable, bool faceWhenReadOnly = false)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    if (!edit) {
        control->setEnabled(editable);
        return;
    }
    edit->setReadOnly(!editable);
    // The base colour is set on both paths, so a field that once showed the button face gets its
    // normal colour back when it is unlocked.
    QPalette palette = edit->palette();
    const QPalette normal = QApplication::palette(edit);
    palette.setColor(QPalette::Base, !editable && faceWhenReadOnly ? normal.color(QPalette::Button)
                                                                   : normal.color(QPalette::Base));
    edit->setPalette(palette);
}

} // namespace

QList<QWidget *> TYpRecF::fieldControls(const QString &field) const
{
    // value() gives a copy, empty for a field without labels, so the appending below leaves
    // m_fieldLabels as it is.
    QList<QWidget *> controls = m_fieldLabels.value(field);
    if (field == u"YP_CUST"_s)
        controls << MainCustB << CustGrid << AddCustB << SetMainCustB << DispCustB << KindCustB << RemCustB;
    else if (field == u"YP_ANTI"_s)
        controls << AntiGrid << AddAntiB << SetMainAntiB << DispAntiB << KindAntiB << RemAntiB;
    else if (field == u"YP_USER"_s)
        controls << UserGrid << AddUserB << SetMainUserB << KindUserB << RemUserB;
    else if (field == u"YP_ARC1"_s)
        controls << ArcLekt1 << ArcLekt1B;
    else if (field == u"YP_ARC2"_s)
        controls << ArcLekt2 << ArcLekt2B;
    else if (field == u"YP_THEMA"_s)
        controls << ThemaEd;
    else if (field == u"YP_PLACE"_s)
        controls << DeptB;
    else if (field == u"YP_BEGDATE"_s)
        controls << BegDateEd;
    else if (field == u"YP_ENDDATE"_s)
        controls << EndDateEd;
    else if (field == u"YP_STATUS"_s)
        controls << StatusCB;
    else if (field == u"YP_DIKAST"_s)
        controls << CourtB;
    else if (field == u"YP_CATEG"_s)
        controls << CategB;
    else if (field == u"YP_CUSTST"_s)
        controls << CustStB;
    return controls;
}

void TYpRecF::LockFields(bool Lock)
{
    const bool changed = is_changed;
    lockByMode(Lock);
    // Rights count just for an existing case with restrictions switched on and rights loaded;
    // otherwise the mode alone decides.
    const bool byRights = Vell_ApplInfo && Vell_ApplInfo->Apply_Restriction_ForStdFields && !m_stdFields.isEmpty()
                          && open_mode == ModeExisting;
    // Cleared on every call, so entries of an earlier rights pass do not outlive a call without
    // one.
    m_lockedByRight.clear();
    if (byRights)
        lockByRights(Lock);
    IsInEdit = !Lock;
    lockMorePages(Lock);
    if (Lock)
        showCifSwap(false);
    if (byRights && Lock) {
        // Puts back the flag taken before the passes, so locking by rights leaves the case as
        // changed or unchanged as it was.
        is_changed = changed;
        Update_Caption();
    }
}

// Without rights on the standard fields every control follows the mode.
void TYpRecF::lockByMode(bool lock)
{
    for (QLineEdit *edit : {ArcLekt1, ArcLekt2, ThemaEd})
        ypLockControl(edit, !lock);
    BegDateEd->setReadOnly(lock);
    EndDateEd->setReadOnly(lock);
    for (QWidget *control : std::initializer_list<QWidget *>{
             StatusCB, CustStB, CourtB, DeptB, CategB, AddCustB, RemCustB, AddAntiB, RemAntiB, AddUserB, RemUserB,
             SetMainCustB, SetMainAntiB, SetMainUserB, KindCustB, KindAntiB, KindUserB})
        control->setEnabled(!lock);
}

// Each restrictable field the rights name shows its controls by its may-see
// right; they stay editable only with its may-edit right.
void TYpRecF::lockByRights(bool lock)
{
    for (const TStandardFieldObject &right : std::as_const(m_stdFields)) {
        const QString field = right.fld.toUpper();
        if (!ypLockRestrictable().contains(field))
            continue;
        // Both are needed: permit_edit true with lock true still gives false, so on a locked form
        // every named list also lands in m_lockedByRight.
        const bool editable = right.permit_edit && !lock;
        for (QWidget *control : fieldControls(field)) {
            control->setVisible(right.permit_show);
            // Labels and grids just get shown or hidden here; a list closed to editing is noted in
            // m_lockedByRight instead of having its grid disabled.
            if (!qobject_cast<QLabel *>(control) && !qobject_cast<TOxalGrid *>(control))
                ypLockControl(control, editable, true);
        }
        const QHash<QString, const QWidget *> lists = {
            {u"YP_CUST"_s, CustGr}, {u"YP_ANTI"_s, AntiGr}, {u"YP_USER"_s, UserGr}};
        if (!editable && lists.contains(field))
            m_lockedByRight.insert(lists.value(field));
    }
}
