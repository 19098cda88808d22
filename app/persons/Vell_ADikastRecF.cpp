/*
 * Builds the card window for one court on top of TVell_PlaceRecF, which is handed the courts
 * family. The constructor lays out the fields, and the other methods supply captions, the reasons
 * against a deletion and the text for a failed one. Vell_ShowCourtCard is the way in: it looks for
 * an open card of the same record before it creates one through CreateDikKart.
 */
#include "Vell_PlaceRecF.h"

#include "Vell_CategButton.h"
#include "Vell_PlaceFamilies.h"

#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr int CourtNotesLength = 2048;

} // namespace

TADikastRecF::TADikastRecF(QWidget *parent)
    : TVell_PlaceRecF(Vell_CourtsFamily(), parent)
{
    NameEd = AddEdit(u"DikName"_s, u"Ονομασία:"_s, 50);
    Addr1Ed = AddEdit(u"DikAddr1"_s, u"Διεύθυνση:"_s, 30);
    // "B" is a Latin letter on this label.
    Addr2Ed = AddEdit(u"DikAddr2"_s, u"Διεύθυνση B:"_s, 30);
    CityEd = AddEdit(u"DikCity"_s, u"Πόλη:"_s, 20);
    TelEd = AddEdit(u"DikTel"_s, u"Τηλέφωνα:"_s, 20);
    FaxEd = AddEdit(u"Dikfax"_s, u"Fax:"_s, 14);
    PlaceB = AddCategButton(u"PlaceB"_s, u"Χώρα / Περιοχή:"_s, 1, u"Επιλογή Χώρας/Περιοχής"_s);
    LevelB = AddCategButton(u"LevelB"_s, u"Είδος:"_s, 6, u"Επιλογή Είδους Δικαστηρίου"_s);
    categB = AddCategButton(u"categB"_s, u"Κατηγορία:"_s, 13, u"Επιλογή Κατηγορίας Δικαστηρίου"_s);
    NotesMemo = AddMemo(FieldPanel, u"Memo1"_s, CourtNotesLength);
    AddToPanel(NotesMemo, u"Παρατηρήσεις / Σχόλια:"_s);
}

// The caption handed over is not used: the card names itself after reading.
TADikastRecF *TADikastRecF::CreateDikKart(int RecID, const QString &)
{
    return CreateMDIRec<TADikastRecF>(VellKind_CourtCard, RecID);
}

QString TADikastRecF::NewRecordCaption() const
{
    return u"Νέα Εγγραφή Δικαστηρίου"_s;
}

// The name comes from the edit, not from a query, so the field must be filled first. Record 12
// with the name " Αθήνα " gives "Κάρτα Δικαστηρίου [12] Αθήνα".
QString TADikastRecF::StoredCaption() const
{
    return u"Κάρτα Δικαστηρίου [%1] %2"_s.arg(QString::number(NewWritten_ID.toInt()), NameEd->text().trimmed());
}

// An empty string means that no use was found. Cases are counted first, so a court with both cases
// and actions is refused with the number of cases alone.
QString TADikastRecF::UsageRefusal()
{
    const int cases = CountUses(u"select count(yp_id) from T_ypothes where yp_dikast=?"_s);
    if (cases > 0)
        return u"Μη αποδεκτή απόπειρα διαγραφής!\rΤο Δικαστήριο συνδέεται με %1 καταγεγραμμένες υποθέσεις"_s.arg(cases);
    // RDB$DATABASE is Firebird's one-row system table, so the three counts come back as one row.
    // The 3 matches the subqueries, each with its own placeholder; a further table needs both
    // changed.
    const int actions = CountUses(u"select (select count(en_id) from T_energ where en_dikast=?) aa,"
                                  " (select count(en_id) from T_econom where en_dikast=?) bb,"
                                  " (select count(en_id) from T_relfiles where en_dikast=?) cc from RDB$DATABASE"_s,
                                  3);
    if (actions > 0)
        return u"Μη αποδεκτή απόπειρα διαγραφής!\rΤο Δικαστήριο συνδέεται με %1 καταγεγραμμένες ενέργειες"_s.arg(actions);
    return QString();
}

void TADikastRecF::ShowDeletionFailed(const std::exception &Error) const
{
    OxalInfoMessage(Vell_DeletionRefusedText(u"Η διαγραφή της Εγγραφής απέτυχε!"_s, Error));
}

void Vell_ShowCourtCard(int RecID)
{
    // A new record has no stored ID to look for, so the search for an open window is skipped and a
    // card is created directly.
    TOxalFormF *open = nullptr;
    if (RecID != TVell_OneRecF::NewRecordID && ShowOpenWindow(VellKind_CourtCard, RecID, open))
        return;
    if (TADikastRecF *card = TADikastRecF::CreateDikKart(RecID, u"Δικαστήριο: "_s + QString::number(RecID)))
        card->show();
}
