/*
 * Fills the combo in one pass over the user table of the globals form, collecting captions and IDs
 * side by side so that both lists keep the same order and length. Without a combo or a globals
 * form nothing is touched.
 */
#include "Vell_UserCheckCombo.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>

#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int manyUsers = 70;
constexpr int manyUsersDropWidth = 540;
constexpr int userComboLines = 20;

} // namespace

void Vell_FillUserCheckCombo(TOxalCheckedComboBox *combo, bool onlyActive, bool withUserZero)
{
    const TOxalGlobF *globals = Appl_Info ? qobject_cast<const TOxalGlobF *>(Appl_Info->Appl_GlobalsForm) : nullptr;
    if (!combo || !globals)
        return;
    const bool wasVisible = combo->isVisible();
    combo->hide();
    const TOxalDataSet &users = *globals->UserT;
    const int idField = users.fieldIndex(u"USR_ID"_s);
    const int nameField = users.fieldIndex(u"USR_NAME"_s);
    const int activeField = users.fieldIndex(u"USR_ACT"_s);
    QStringList captions;
    QList<int> ids;
    // A missing USR_ID column ends the loop before it starts, leaving the combo empty.
    for (int row = 0; idField >= 0 && row < users.recordCount(); ++row) {
        const int id = users.valueAt(row, idField).toInt();
        const bool active = activeField >= 0 && users.stringAt(row, activeField) == u"+"_s;
        // Without onlyActive each ID from 0 up passes, so withUserZero decides only for an
        // inactive user 0 under onlyActive. A negative ID passes only when active.
        const bool wanted = (id >= 0 && !onlyActive) || active || (id == 0 && withUserZero);
        if (!wanted)
            continue;
        const QString name = id == 0 ? u"Μ.Ο."_s : users.stringAt(row, nameField);
        captions << (active ? name : u"* "_s + name);
        ids << id;
    }
    combo->SetItems(captions, ids);
    const bool many = ids.size() >= manyUsers;
    // 69 users get two columns and a drop width of 0, 70 get four columns and 540.
    combo->SetDropWidth(many ? manyUsersDropWidth : 0);
    combo->SetColumns(many ? 4 : 2);
    combo->SetDropDownLines(userComboLines);
    combo->setVisible(wasVisible);
}
