/*
 * Carries the person record between the query RQ and the controls of the form. Basic_Fill_Form
 * loads the In_ IDs and the controls, and Basic_Fill_Rec writes them back after the required user
 * fields pass their check. Two layouts, Natural and Legal, serve the same record; Layout() gives
 * the one in use and idiot decides which columns are cleared. Picker buttons show only captions,
 * so their values live in the In_ members, which must be loaded before the buttons are filled.
 */
#include "Vell_PersonF.h"
#include "Vell_PersonPhrases.h"
#include "Vell_PickerButtons.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Vell_Lookups.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A label of up to 10 characters counts as a stub; from 11 on it is kept or asked about.
constexpr int PersonLabelKeepLength = 10;
constexpr int PersonSortZipMinLength = 4;

// A column the query doesn't have reads as empty text. personInt gives 0 in that case, and
// personSet skips the write.
QString personText(const TOxalKbmClientQuery &query, const QString &column)
{
    const TOxalField *field = query.findField(column);
    return field ? field->asString() : QString();
}

int personInt(const TOxalKbmClientQuery &query, const QString &column)
{
    const TOxalField *field = query.findField(column);
    return field ? field->asInteger() : 0;
}

void personSet(TOxalKbmClientQuery &query, const QString &column, const QVariant &value)
{
    if (TOxalField *field = query.findField(column))
        field->setValue(value);
}

// Basic_Fill_Form compares with the plus sign only, so a minus, an empty value and anything else
// all read as off.
QString personFlag(bool on)
{
    return on ? u"+"_s : u"-"_s;
}

// A label's text as one line: control characters become blanks.
QString personLabelLine(const QString &text)
{
    QString line = text;
    // Each control character becomes one blank, so a two-line label counts its line break as one
    // character in the length test.
    for (QChar &character : line)
        if (character.unicode() < 32)
            character = u' ';
    return line.trimmed();
}

// Reads what is typed at the moment, not what RQ holds; a layout without an edit for the column
// gives empty text.
QString personEditText(const TPersonLayout &layout, const char16_t *column)
{
    const QLineEdit *edit = layout.edit(QString::fromUtf16(column));
    return edit ? edit->text().trimmed() : QString();
}

} // namespace

int TVellPersonF::Basic_Fill_Form()
{
    // Changes noted for the record shown before must not make Write_Details rewrite the rows of
    // this one.
    Tel_Change_Attr = 0;
    Addr_Change_Attr = 0;
    bas_caption = storedCaption();
    In_SysxID = personInt(*RQ, u"SY_SYSXID"_s);
    In_DoyID = personInt(*RQ, u"SY_DOY"_s);
    In_NomikID = personInt(*RQ, u"SY_COMPTYPEID"_s);
    In_XoraID = personInt(*RQ, u"SY_COUNTRY"_s);
    In_EpagID = personInt(*RQ, u"SY_EPAGID"_s);
    In_LgAcc = personInt(*RQ, u"SY_LGACC"_s);
    EtiketOn->setChecked(personText(*RQ, u"SY_POST_ON"_s) == u"+"_s);
    SortZipB->setText(personText(*RQ, u"SY_POST_ZIP"_s));
    // In_SysxID is already loaded, which showRelatedPerson needs for the colour. ID 57 gives a
    // caption starting with [ 57 ], and no relation gives two dashes.
    showRelatedPerson(In_SysxID > 0 ? u"[ %1 ] %2"_s.arg(In_SysxID).arg(Get_SY_Descr(In_SysxID)) : u"--"_s);
    Memo1->setPlainText(personText(*RQ, u"SY_PARAT"_s));
    InternMemo->setPlainText(personText(*RQ, u"SY_INTERNMEMO"_s));
    dxMemo1->setPlainText(personText(*RQ, u"SY_POST"_s));
    fillLayout(Layout());
    Read_UserDeFF();
    PublicOn->setChecked(personText(*RQ, u"SY_PRIVATE"_s) == u"+"_s);
    if (UseSpecialAA) {
        const int serial = personInt(*RQ, u"SY_SERIALID"_s);
        for (const TPersonLayout *layout : {&Natural, &Legal}) {
            // Serial 0 means none and leaves the edit empty; Basic_Fill_Rec turns the empty edit
            // back into 0.
            layout->CodeAA->setText(serial == 0 ? QString() : QString::number(serial));
            layout->CodeAAPanel->show();
        }
    }
    return 1;
}

QString TVellPersonF::storedCaption() const
{
    // While RQ has no row the ID comes from rec_id.
    const int id = RQ->isEmpty() ? rec_id.toInt() : personInt(*RQ, u"SY_ID"_s);
    const QString surname = personText(*RQ, u"SY_LNAME"_s);
    const QString firstName = personText(*RQ, u"SY_FNAME"_s);
    // Surname and first name go into the pattern in one step, so a percent mark with a digit
    // inside the surname is not replaced by the first name.
    if (UseSpecialAA)
        return u"%1 : [ %2 ] == Συνεχ.AA: %3 == %4 %5"_s.arg(PersonKindDescr)
            .arg(id)
            .arg(personInt(*RQ, u"SY_SERIALID"_s))
            .arg(surname, firstName);
    return PersonKindDescr + u": ["_s + QString::number(id) + u"] "_s + surname + u' ' + firstName;
}

void TVellPersonF::fillLayout(const TPersonLayout &layout)
{
    // The edits are keyed by column name, so an edit added to the map is loaded here and stored by
    // writeLayout without further code.
    for (auto edit = layout.edits.cbegin(); edit != layout.edits.cend(); ++edit)
        edit.value()->setText(personText(*RQ, edit.key()));
    if (&layout == &Natural) {
        // findData gives -1 for a value not in the list, and the first entry is then chosen.
        const int sex = ISexEd->findData(personInt(*RQ, u"SY_SEX"_s));
        ISexEd->setCurrentIndex(sex < 0 ? 0 : sex);
    }
    fillLayoutButtons(layout);
}

namespace {

// A picker button with nothing chosen says so instead of showing a blank face.
QString personValueCaption(const QString &name)
{
    return name.isEmpty() ? Vell_NotSetText() : name;
}

} // namespace

void TVellPersonF::fillLayoutButtons(const TPersonLayout &layout)
{
    layout.XoraB->setText(personValueCaption(Get_VC_Descr(In_XoraID)));
    layout.EpagB->setText(personValueCaption(Get_VC_Descr(In_EpagID)));
    // A layout may have no MorfB, so the pointer is tested.
    if (layout.MorfB)
        layout.MorfB->setText(personValueCaption(Get_VC_Descr(In_NomikID)));
    layout.DoyB->setText(personValueCaption(Get_MPL_Descr(In_DoyID)));
    // The account ID travels with the button as a property, because the caption alone doesn't
    // identify the account.
    layout.LgB->setProperty("accountID", In_LgAcc);
    layout.LgB->setText(personValueCaption(Get_LGA_Descr(In_LgAcc)));
    layout.LgB->setToolTip(Get_LGA_FullDescr(In_LgAcc));
}

// Both related-person buttons; the natural page's stands out when set.
void TVellPersonF::showRelatedPerson(const QString &Text)
{
    Natural.SysxB->setText(Text);
    Legal.SysxB->setText(Text);
    Natural.SysxB->setStyleSheet(In_SysxID > 0 ? u"background-color: yellow; color: maroon;"_s : QString());
}

void TVellPersonF::CreateNameKey(QString &Key) const
{
    // Otherwise the name is held in the surname edit alone, so the first name goes in empty.
    if (idiot)
        Create_Zeph_NameKey(personEditText(Natural, u"SY_LNAME"), personEditText(Natural, u"SY_FNAME"), true, Key);
    else
        Create_Zeph_NameKey(personEditText(Legal, u"SY_LNAME"), QString(), false, Key);
}

bool TVellPersonF::Basic_Fill_Rec()
{
    QString missing;
    // Checked before the basic columns are set, so a refusal stops the store before any of the
    // steps below.
    if (!FillRec_UserDeff(missing)) {
        OxalMessageDlg(u"Τα παρακάτω υποχρεωτικά συμπληρώσιμα πεδία είναι κενά!"_s + missing, mkWarning,
                       {OxalCap_Ok}, 1);
        return false;
    }
    // Added to the clock of this computer for the update stamp; without Appl_Info the clock is
    // taken as it is.
    const TDateTime delta = Appl_Info ? Appl_Info->DeltaTime : 0;
    QString nameKey;
    CreateNameKey(nameKey);
    personSet(*RQ, u"SY_SYSXID"_s, In_SysxID);
    personSet(*RQ, u"SY_KIND"_s, Personkind);
    RQ->fieldByName(u"SY_WHEN_LUPD"_s).setDateTime(Oxal_ToQDateTime(Oxal_Now() + delta));
    personSet(*RQ, u"SY_PRIVATE"_s, personFlag(PublicOn->isChecked()));
    personSet(*RQ, u"SY_EPAGID"_s, In_EpagID);
    personSet(*RQ, u"SY_SNAME"_s, nameKey);
    personSet(*RQ, u"SY_DOY"_s, In_DoyID);
    personSet(*RQ, u"SY_COUNTRY"_s, In_XoraID);
    personSet(*RQ, u"SY_ISFP"_s, personFlag(idiot));
    personSet(*RQ, u"SY_LGACC"_s, In_LgAcc);
    personSet(*RQ, u"SY_USER_UPD"_s, DataModule() ? DataModule()->LoggedInUserID() : 0);
    personSet(*RQ, u"SY_POST_ON"_s, personFlag(EtiketOn->isChecked()));
    personSet(*RQ, u"SY_POST_ZIP"_s, Uni_UpperCase(SortZipB->text().trimmed()));
    personSet(*RQ, u"SY_PARAT"_s, Memo1->toPlainText());
    personSet(*RQ, u"SY_INTERNMEMO"_s, InternMemo->toPlainText());
    personSet(*RQ, u"SY_POST"_s, dxMemo1->toPlainText());
    if (UseSpecialAA)
        personSet(*RQ, u"SY_SERIALID"_s, Layout().CodeAA->text().trimmed().toInt());
    writeLayout(Layout());
    // A null becomes 0, while a value already present is kept.
    if (TOxalField *responsible = RQ->findField(u"SY_ARM1"_s); responsible && responsible->isNull())
        responsible->setInteger(0);
    return true;
}

// The layout's edits, then what the other layout's columns become.
void TVellPersonF::writeLayout(const TPersonLayout &layout)
{
    for (auto edit = layout.edits.cbegin(); edit != layout.edits.cend(); ++edit) {
        // Blanks at the ends are kept for SY_LOGIST only.
        QString text = edit.key() == u"SY_LOGIST"_s ? edit.value()->text() : edit.value()->text().trimmed();
        if (edit.key() == u"SY_TAYT"_s) {
            // Inner blanks go too, and the edit is updated to show what is stored: ΑΒ 123456
            // becomes ΑΒ123456.
            text.remove(u' ');
            edit.value()->setText(text);
        }
        personSet(*RQ, edit.key(), text);
    }
    // Columns that belong to the other kind of person are emptied, so that no old contact, first
    // name or company type stays in the record.
    if (idiot) {
        personSet(*RQ, u"SY_CONTACT"_s, QString());
        personSet(*RQ, u"SY_COMPTYPEID"_s, 0);
        personSet(*RQ, u"SY_SEX"_s, ISexEd->currentData().toInt());
    } else {
        for (const char16_t *column : {u"SY_FNAME", u"SY_PNAME", u"SY_MNAME"})
            personSet(*RQ, QString::fromUtf16(column), QString());
        personSet(*RQ, u"SY_COMPTYPEID"_s, In_NomikID);
        personSet(*RQ, u"SY_SEX"_s, 0);
    }
}

// With a user the label is made from the chosen address; a store (without a
// user) keeps a real label and clears a stub.
void TVellPersonF::MakeLabeLLExecute(bool WithUser)
{
    const QString current = personLabelLine(dxMemo1->toPlainText());
    if (current.size() > PersonLabelKeepLength) {
        if (!WithUser)
            return;
        // Cancel is the first button here, so answer 1 keeps the label.
        if (OxalMessageDlg(u"Να διαγραφούν τα ήδη υπάρχοντα στοιχεία ετικέτας;"_s, mkQuestion,
                           {u"Ά&κυρο"_s, u"&Ναί"_s}, 1)
            == 1)
            return;
    }
    // Starts as cancel, so a store without a user skips the question and goes on to the clearing
    // below.
    int choice = 3;
    if (WithUser)
        choice = OxalMessageDlg(idiot ? u"Επιλέγξτε\r[Ναί] για Δ/νση Οικίας,\r[Οχι] για Δ/νση Εργασίας αλλοιώς [Άκυρο]"_s
                                      : u"Επιλέγξτε\r[Ναί] για Δ/νση Εταιρείας,\r[Οχι] για Δ/νση Επαφής αλλοιώς [Άκυρο]"_s,
                                mkQuestion, {OxalCap_Yes, OxalCap_No, OxalCap_Cancel}, 3);
    if (choice != 1 && choice != 2) {
        if (!dxMemo1->toPlainText().isEmpty())
            dxMemo1->clear();
        return;
    }
    const TPersonLayout &layout = Layout();
    const bool first = choice == 1;
    const QString zip = personEditText(layout, first ? u"SY_ZIP1" : u"SY_ZIP2");
    // City and zip form one line, as in Πάτρα 26221.
    const QString place = personEditText(layout, first ? u"SY_CITY1" : u"SY_CITY2") + u' ' + zip;
    const QString address = personEditText(layout, first ? u"SY_ADDR1" : u"SY_ADDR2");
    // A natural person's label has three lines, a company's four with its activity, and one for
    // the contact address starts with the contact's name. An empty part still takes its line.
    QStringList lines;
    if (idiot)
        lines = {personEditText(layout, u"SY_LNAME") + u' ' + personEditText(layout, u"SY_FNAME"), address, place};
    else if (first)
        lines = {personEditText(layout, u"SY_LNAME"), personEditText(layout, u"SY_EPAGLEKT"), address, place};
    else
        lines = {personEditText(layout, u"SY_CONTACT"), address, place};
    dxMemo1->setPlainText(lines.join(u'\n'));
    // A sorting zip of four or more characters is kept; a shorter one, such as 262, is replaced by
    // the zip of the chosen address.
    if (SortZipB->text().trimmed().size() < PersonSortZipMinLength)
        SortZipB->setText(zip);
}
