/*
 * Edits one land registry or cadastral office, a row of T_MPL, on top of the general place card.
 * The constructor adds the controls, Prepare_Read builds the select, FillMore copies the row's
 * further columns into the controls and PostMore copies them back into RQ. Some columns exist only
 * from certain database schema levels, so the same level tests return in the constructor, the
 * reading and the posting, and have to be changed together. Vell_ShowLandRegCard is the way in: it
 * looks for an open card of the record before it makes a new one.
 */
#include "Vell_PlaceRecF.h"

#include "Vell_CategButton.h"
#include "Vell_PlaceFamilies.h"

#include <Oxal_Field.h>
#include <Oxal_FieldLib.h>
#include <Oxal_HTMLCtrlsUtils.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WindLib.h>
#include <Vell_SchemaLevel.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The schema levels of the land registries' further columns.
const QString LandRegCode1Level = u"04.078"_s;  // MPL_EXTCODE1: above
const QString LandRegCode2Level = u"04.080"_s;  // MPL_EXTCODE2 and the flags: above
const QString LandRegOutsideLevel = u"04.107"_s; // MPL_EXTCODEARO, MPL_NOTES2: from

// "-" clear, "+" ticked, "*" greyed.
int flagKind(const QCheckBox &box)
{
    // The result goes to Oxal_SetFieldSignFlag in PostMore: a greyed box gives 2, a ticked one 1,
    // and a clear one falls to the default, 0.
    switch (box.checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

QLineEdit *codeEdit(QWidget *panel, QGridLayout *layout, const QString &objectName, const QString &caption)
{
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(objectName);
    edit->setMaxLength(20);
    // The row is taken once, before anything is added: adding the label makes rowCount grow, and
    // the edit would land one row lower.
    const int row = layout->rowCount();
    layout->addWidget(new QLabel(caption, panel), row, 0);
    layout->addWidget(edit, row, 1);
    return edit;
}

} // namespace

TOnelandRegF::TOnelandRegF(QWidget *parent)
    : TVell_PlaceRecF(Vell_LandRegsFamily(), parent)
{
    NameEd = AddEdit(u"DikName"_s, u"Ονομασία:"_s, 50);
    Addr1Ed = AddEdit(u"DikAddr1"_s, u"Διεύθυνση:"_s, 30);
    Addr2Ed = AddEdit(u"DikAddr2"_s, u"Διεύθυνση B:"_s, 30);
    CityEd = AddEdit(u"CITYED"_s, u"Πόλη:"_s, 20);
    ZipEd = AddEdit(u"ZIPED"_s, u"ΤΚ:"_s, 14);
    TelEd = AddEdit(u"DikTel"_s, u"Τηλέφωνα:"_s, 20);
    FaxEd = AddEdit(u"Dikfax"_s, u"Fax:"_s, 14);
    PlaceB = AddCategButton(u"PlaceB"_s, u"Χώρα / Περιοχή:"_s, 1, u"Επιλογή Χώρας/Περιοχής"_s);
    CategB = AddCategButton(u"CategB"_s, u"Κατηγορία:"_s, 12, QString());
    // Both boxes have a third, greyed state, because the stored flag has three values; with two
    // states a greyed flag could be neither shown nor chosen.
    LandRegOn = new TOxalCheckBox(u"Υποθηκοφυλακείο"_s, FieldPanel);
    LandRegOn->setObjectName(u"LandRegOn"_s);
    LandOfficeOn = new TOxalCheckBox(u"Κτηματολογικό Γραφείο"_s, FieldPanel);
    LandOfficeOn->setObjectName(u"LandOfficeOn"_s);
    for (TOxalCheckBox *box : {LandRegOn, LandOfficeOn}) {
        box->setTristate(true);
        AddToPanel(box, QString());
        // Unlike textEdited on the edits below, stateChanged is also emitted when code sets the
        // state, so FillMore reaches Field_Edited through here too.
        connect(box, &QCheckBox::stateChanged, this, [this, box] { Field_Edited(box); });
    }
    NotesMemo = AddMemo(FieldPanel, u"Memo1"_s, 2048);
    AddToPanel(NotesMemo, u"Παρατηρήσεις / Σχόλια:"_s);

    // The codes and the outside registry's fields sit in panels of their own, so that a schema
    // test or the lock acts on each group as a whole.
    CodesPanel = new QWidget(ClientArea());
    CodesPanel->setObjectName(u"CodesPanel"_s);
    auto *codes = new QGridLayout(CodesPanel);
    ExtCode1Ed = codeEdit(CodesPanel, codes, u"ExtCode1Ed"_s, u"Κωδ.Υποθ/κείου CorvaneBank:"_s);
    ExtCode2Ed = codeEdit(CodesPanel, codes, u"ExtCode2Ed"_s, u"Κωδ.Κτημ/κού Γραφείου CorvaneBank:"_s);
    OutsidePanel = new QWidget(ClientArea());
    OutsidePanel->setObjectName(u"OutsidePanel"_s);
    auto *outside = new QGridLayout(OutsidePanel);
    ExtCodeAROEd = codeEdit(OutsidePanel, outside, u"ExtCodeAROEd"_s, u"Κωδ. Εξωτ. Μητρώου:"_s);
    Notes2Ed = AddMemo(OutsidePanel, u"Notes2Ed"_s, 0);
    outside->addWidget(new QLabel(u"Σχετικά:"_s, OutsidePanel), outside->rowCount(), 0);
    // The label has just opened a new row, hence the minus one: with rowCount 2 the label goes to
    // row 2, the count becomes 3 and the memo goes to row 2 beside it.
    outside->addWidget(Notes2Ed, outside->rowCount() - 1, 1);
    for (QLineEdit *edit : {ExtCode1Ed, ExtCode2Ed, ExtCodeAROEd})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    ClientArea()->layout()->addWidget(CodesPanel);
    ClientArea()->layout()->addWidget(OutsidePanel);
    // The same two tests guard FillMore and PostMore, so a hidden panel is neither filled nor
    // posted.
    CodesPanel->setVisible(Vell_DbSchemaAbove(LandRegCode2Level));
    OutsidePanel->setVisible(Vell_DbSchemaAtLeast(LandRegOutsideLevel));
}

// The second parameter has no name and is ignored: a caption passed here has no effect.
TOnelandRegF *TOnelandRegF::CreateDikKart(int RecID, const QString &)
{
    return CreateMDIRec<TOnelandRegF>(VellKind_LandRegCard, RecID);
}

QString TOnelandRegF::NewRecordCaption() const
{
    return u"Νέα Εγγραφή Υποθηκοφυλακείου / Κτημ.Γραφείου"_s;
}

QString TOnelandRegF::StoredCaption() const
{
    // NewWritten_ID and not rec_id, since a new card's rec_id takes the new ID only inside
    // Store_Rec, after the write. Both values go into one arg call, so a "%1" typed in the name is
    // not taken for a placeholder. ID 12 gives "[12]" followed by the trimmed name.
    return u"Κάρτα Υποθ/κείου [%1] %2"_s.arg(QString::number(NewWritten_ID.toInt()), NameEd->text().trimmed());
}

void TOnelandRegF::Prepare_Read()
{
    // The base prepares first; the statement set at the end is then the one RQ keeps.
    TVell_PlaceRecF::Prepare_Read();
    QString sql = u"select mpl_id, mpl_sname, mpl_kind, mpl_addr1, mpl_addr2, mpl_city, mpl_tel, mpl_fax,"
                  "mpl_zip,mpl_parat,mpl_name,mpl_esname,mpl_country,mpl_level,mpl_when_ins,mpl_when_upd,"
                  "mpl_user_ins,mpl_user_upd, mpl_code, mpl_categ"_s;
    // A column the database does not have would make the server refuse the whole select, so it is
    // added by schema level.
    if (Vell_DbSchemaAbove(LandRegCode1Level))
        sql += u",MPL_EXTCODE1"_s;
    if (Vell_DbSchemaAbove(LandRegCode2Level))
        sql += u",MPL_EXTCODE2,MPL_ISLANDREG, MPL_ISLANDOFF,MPL_EXTCODEARO,MPL_NOTES2"_s;
    RQ->setSQL(sql + u" from T_MPL where MPL_ID=?"_s);
}

void TOnelandRegF::LockMore(bool Lock)
{
    // Called with true to lock and false to release, so the enabled state is the reverse of the
    // argument.
    CodesPanel->setEnabled(!Lock);
    OutsidePanel->setEnabled(!Lock);
    Notes2Ed->setReadOnly(Lock);
}

void TOnelandRegF::FillMore()
{
    // Gives null for an empty RQ as well as for a column that was not selected; text turns both
    // into an empty string, so a new record clears the edits instead of keeping earlier text.
    const auto field = [this](const char *name) { return RQ->isEmpty() ? nullptr : RQ->findField(QLatin1String(name)); };
    const auto text = [&field](const char *name) {
        const TOxalField *column = field(name);
        return column ? column->asString() : QString();
    };
    if (Vell_DbSchemaAbove(LandRegCode2Level)) {
        ExtCode1Ed->setText(text("MPL_EXTCODE1"));
        ExtCode2Ed->setText(text("MPL_EXTCODE2"));
        // Without a row there is no flag to read, so the boxes are cleared directly.
        if (RQ->isEmpty()) {
            LandRegOn->setCheckState(Qt::Unchecked);
            LandOfficeOn->setCheckState(Qt::Unchecked);
        } else {
            Set_CheckBoxFromField(LandRegOn, field("MPL_ISLANDREG"));
            Set_CheckBoxFromField(LandOfficeOn, field("MPL_ISLANDOFF"));
        }
    }
    if (Vell_DbSchemaAtLeast(LandRegOutsideLevel)) {
        ExtCodeAROEd->setText(text("MPL_EXTCODEARO"));
        Notes2Ed->setPlainText(text("MPL_NOTES2"));
    }
}

void TOnelandRegF::PostMore()
{
    // The level is not editable on this card; each post writes 0 over whatever the row held.
    RQ->fieldByName(u"MPL_LEVEL"_s).setInteger(0);
    SetTrimmed("MPL_ZIP", ZipEd);
    // fieldByName is used here without a null test, so these columns must be in the select of
    // Prepare_Read.
    if (Vell_DbSchemaAbove(LandRegCode2Level)) {
        SetTrimmed("MPL_EXTCODE1", ExtCode1Ed);
        SetTrimmed("MPL_EXTCODE2", ExtCode2Ed);
        Oxal_SetFieldSignFlag(RQ->fieldByName(u"MPL_ISLANDREG"_s), flagKind(*LandRegOn));
        Oxal_SetFieldSignFlag(RQ->fieldByName(u"MPL_ISLANDOFF"_s), flagKind(*LandOfficeOn));
    }
    if (Vell_DbSchemaAtLeast(LandRegOutsideLevel)) {
        SetTrimmed("MPL_EXTCODEARO", ExtCodeAROEd);
        RQ->fieldByName(u"MPL_NOTES2"_s).setString(Notes2Ed->toPlainText().trimmed());
    }
}

QString TOnelandRegF::UsageRefusal()
{
    // One statement counts the uses in three tables, each as a subselect with its own "?".
    // RDB$DATABASE is Firebird's one-row system table, so exactly one row comes back. The 3 goes
    // with the three counts and must follow when one is added.
    const int actions = CountUses(u"select (select count(en_id) from T_energ where en_landreg=?) aa,"
                                  " (select count(en_id) from T_econom where en_landreg=?) bb,"
                                  " (select count(en_id) from T_relfiles where en_landreg=?) cc from RDB$DATABASE"_s,
                                  3);
    // An empty text means that no use was counted; otherwise the number is put into the message.
    if (actions < 1)
        return QString();
    return u"Μη αποδεκτή απόπειρα διαγραφής!\rΤο Υποθηκοφυλακείο / Κτηματολογικό Γραφείο συνδέεται με %1 "
           "καταγεγραμμένες ενέργειες"_s.arg(actions);
}

void Vell_ShowLandRegCard(int RecID)
{
    TOxalFormF *open = nullptr;
    // A new record has no ID to search by, so it skips the search and gets a card of its own. For
    // a stored one, a card found open ends the call and no second one is made.
    if (RecID != TVell_OneRecF::NewRecordID && ShowOpenWindow(VellKind_LandRegCard, RecID, open))
        return;
    // No card may come back, in which case nothing is shown.
    if (TOnelandRegF *card = TOnelandRegF::CreateDikKart(RecID, u"Υποθηκοφυλακείο / Κτημα/κό Γραφείο: "_s
                                                                     + QString::number(RecID)))
        card->show();
}
