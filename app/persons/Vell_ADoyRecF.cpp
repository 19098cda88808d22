/*
 * Builds the card window for one tax office on top of TVell_PlaceRecF. The constructor keeps the
 * caller's caption and creates the fields; the remaining methods supply captions, messages and the
 * check for linked records. Vell_ShowTaxOfficeCard ends early when the stored record's card is
 * already open, and otherwise passes the ID and caption to CreateDOYKart.
 */
#include "Vell_PlaceRecF.h"

#include "Vell_PlaceFamilies.h"

#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr int TaxOfficeNameLength = 30;
constexpr int TaxOfficeNotesLength = 2048;

} // namespace

TADoyRecF::TADoyRecF(const QString &caption, QWidget *parent)
    : TVell_PlaceRecF(Vell_TaxOfficesFamily(), parent)
{
    GivenCaption = caption;
    NameEd = AddEdit(u"DoyName"_s, u"Ονομασία:"_s, TaxOfficeNameLength);
    Addr1Ed = AddEdit(u"DOYADDr"_s, u"Διεύθυνση:"_s, 30);
    CityEd = AddEdit(u"DoyCity"_s, u"Πόλη:"_s, 30);
    TelEd = AddEdit(u"DOYTEL"_s, u"Τηλέφωνα"_s, 20);
    FaxEd = AddEdit(u"DOYFAX"_s, u"Fax:"_s, 14);
    NotesMemo = AddMemo(FieldPanel, u"memo1"_s, TaxOfficeNotesLength);
    AddToPanel(NotesMemo, u"Παρατηρήσεις / Σχόλια"_s);
}

TADoyRecF *TADoyRecF::CreateDOYKart(int RecID, const QString &caption)
{
    return CreateMDIRec<TADoyRecF>(VellKind_TaxOfficeCard, RecID, caption);
}

QString TADoyRecF::NewRecordCaption() const
{
    return u"Νέα Εγγραφή Δ.Ο.Υ."_s;
}

QString TADoyRecF::StoredCaption() const
{
    // Unlike the court's caption this one carries no record ID, just the name from the edit
    // without its outer spaces.
    return u"Δ.Ο.Υ: "_s + NameEd->text().trimmed();
}

// Acts on unlocking alone, putting the cursor in the name; locking leaves the focus where it is.
void TADoyRecF::LockMore(bool Lock)
{
    if (!Lock)
        NameEd->setFocus();
}

// A count of 0 returns an empty string, meaning no objection; from 1 upwards the text is returned,
// without the number.
QString TADoyRecF::UsageRefusal()
{
    if (CountUses(u"select count(sy_doy) from T_SynAll where sy_doy=?"_s) < 1)
        return QString();
    // Its H is a Latin letter, as the office has always seen it.
    return u"Μη αποδεκτή απόπειρα διαγραφής!\rH ΔΟΥ συνδέεται με καταγεγραμμένες εγγραφές"_s;
}

void TADoyRecF::ShowMissingName() const
{
    OxalInfoMessage(u"Λείπει Ονομασία!"_s);
}

void TADoyRecF::ShowDeleted() const
{
    OxalInfoMessage(u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
}

void TADoyRecF::ShowRefusal(const QString &text) const
{
    OxalMessageDlgNoEsc(text, mkWarning, {u"Ά&κυρο"_s});
}

void Vell_ShowTaxOfficeCard(int RecID, const QString &caption)
{
    TOxalFormF *open = nullptr;
    if (RecID != TVell_OneRecF::NewRecordID && ShowOpenWindow(VellKind_TaxOfficeCard, RecID, open))
        return;
    if (TADoyRecF *card = TADoyRecF::CreateDOYKart(RecID, caption))
        card->show();
}
