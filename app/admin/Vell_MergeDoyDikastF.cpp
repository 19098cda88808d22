/*
 * Merges duplicate courts, tax offices or land registries into one record that the user picks.
 * Read_MPL fills the grid for the kind selected in KindCB, AddCurrentPlace copies grid rows to
 * MergeList, and Do_Merge_MPL turns that list into one procedure call per source and runs them as
 * a batch. The selected kind decides both the query and the procedure, so changing it clears the
 * grid and the list. Init_Form must follow construction to restore the last kind and the counting
 * option, which FormClose stores.
 */
#include "Vell_MergeDoyDikastF.h"

#include "Vell_MergeTools.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString MergePlacesSection = u"TOOLBOX_MERGE_DOY_DIKAST"_s;

// Ties a row of KindCB to what the database needs. selection is the value kept in the box and in
// the ini file, while mplKind is the MPL_KIND value used in the query; the two are separate
// numbers.
struct TPlaceKind
{
    QString caption;
    int selection;
    int mplKind;
    QString kindWord;
    QString procedure;
};

const QList<TPlaceKind> &placeKinds()
{
    // KindCB is filled in this order and its index is used to look up this list, so both must have
    // the same rows. The list is static, so references to its entries stay valid after the call.
    static const QList<TPlaceKind> kinds = {
        {u"Δικαστήρια"_s, TMergeDoyDikastF::Courts, 1, u"Δικαστηρίων"_s, u"SP_MERGE_DIKAST"_s},
        {u"Εφορίες"_s, TMergeDoyDikastF::TaxOffices, 2, u"Δ.Ο.Υ."_s, u"SP_MERGE_DOY"_s},
        {u"Υποθηκοφυλακεία"_s, TMergeDoyDikastF::LandRegistries, 4, u"Υποθηκοφυλακείων"_s, u"SP_MERGE_LANDREG"_s},
    };
    return kinds;
}

// Returns a column that starts with a comma, so it can be added straight after MPL_NAME or after
// another count. MPL_ID refers to the outer T_MPL row; for tax offices the result begins: ,
// (select count(*) from T_SYNALL where SY_DOY=MPL_ID)
QString placeCount(const QString &from, const QString &caption)
{
    return u", (select count(*) from %1) \"%2\""_s.arg(from, caption);
}

// The given column must exist under the same name in all three tables.
QString actionCounts(const QString &column)
{
    return placeCount(u"T_ENERG where %1=MPL_ID"_s.arg(column), u"# Ενεργειών"_s)
           + placeCount(u"T_ECONOM where %1=MPL_ID"_s.arg(column), u"#Οικον.Κινήσεων"_s)
           + placeCount(u"T_RELFILES where %1=MPL_ID"_s.arg(column), u"#Εγγράφων"_s);
}

QString placeCounts(int selection)
{
    switch (selection) {
    case TMergeDoyDikastF::Courts: return actionCounts(u"EN_DIKAST"_s);
    case TMergeDoyDikastF::TaxOffices: return placeCount(u"T_SYNALL where SY_DOY=MPL_ID"_s, u"# Συναλλ/νων"_s);
    // Land registries take the default branch, so a new kind needs its own case or it would be
    // counted as one of them.
    default: return actionCounts(u"EN_LANDREG"_s) + placeCount(u"T_PROPERTIES where PROP_LANDREG=MPL_ID"_s, u"#Ακινήτων"_s);
    }
}

} // namespace

TMergeDoyDikastF::TMergeDoyDikastF(TOxal_ClientKbm_DM &dm, QWidget *parent)
    : TVell_FormF(parent)
    , KindCB(new QComboBox(this))
    , DetailCB(new QCheckBox(u"Εμφάνιση Αριθμού Αναφορών"_s, this))
    , ReadB(new QPushButton(u"Ανάγνωση Εγγραφών"_s, this))
    , RemoveB(new QPushButton(u"Αφαίρεση"_s, this))
    , MergeB(new QPushButton(u"Συγχώνευση"_s, this))
    , MplQ(new TOxalKbmClientQuery(this))
    , MergeList(new TVellMergeList(true, true, this))
    , m_dm(dm)
{
    IniSection = MergePlacesSection;
    KindCB->setObjectName(u"KindCB"_s);
    for (const TPlaceKind &kind : placeKinds())
        KindCB->addItem(kind.caption, kind.selection);
    DetailCB->setObjectName(u"DetailCB"_s);
    DetailCB->setToolTip(u"Σε πολύ μεγάλες βάσεις δεδομένων η καταμέτρηση των αναφορών μπορεί να είναι αργή"_s);
    ReadB->setObjectName(u"ReadB"_s);
    RemoveB->setObjectName(u"RemoveB"_s);
    MergeB->setObjectName(u"MergeB"_s);
    MplQ->setObjectName(u"MplQ"_s);
    MergeList->setObjectName(u"MergeList"_s);
    m_dm.Assign_Queries({MplQ});
    // The grid is set up before the signals are connected, because resetResult uses MplView. The
    // callback passed here adds the current row to the merge list.
    MplGrid = Vell_MergeResultGrid(this, u"MplGrid"_s, MplQ, MplView, [this] { AddCurrentPlace(); });
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"Είδος:"_s, this));
    top->addWidget(KindCB);
    top->addWidget(ReadB);
    top->addWidget(DetailCB);
    top->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(MplGrid, 3);
    body->addWidget(Vell_MergeListPart(this, u"Εγγραφές προς Συγχώνευση (επιλέξτε αυτή που θα κρατηθεί)"_s, MergeList,
                                       RemoveB, MergeB),
                    2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    // Connected only after the box has been filled: adding the first item changes the index and
    // would otherwise trigger resetResult during construction.
    connect(KindCB, &QComboBox::currentIndexChanged, this, [this] { resetResult(); });
    connect(ReadB, &QPushButton::clicked, this, [this] { Read_MPL(); });
    connect(RemoveB, &QPushButton::clicked, MergeList, &TVellMergeList::RemoveSelected);
    connect(MergeB, &QPushButton::clicked, this, [this] { Do_Merge_MPL(); });
    Init_CxGrids({MplGrid}, false);
    SetBasCaption(u"Συγχώνευση Εγγραφών Δικαστηρίων, Δ.Ο.Υ και Υποθηκ/κείων (και των αναφορών σε αυτές εφόσον "
                  "υπάρχουν)"_s);
    Update_Caption();
    SetClientSize(900, 520);
}

void TMergeDoyDikastF::Init_Form()
{
    // Restoring a kind other than the first one fires resetResult, which does no harm while
    // nothing has been read. Courts is used when the ini file has no value.
    SetPlaceKind(IniReadInteger(u"MPL_KIND"_s, Courts));
    DetailCB->setChecked(IniReadBool(u"MPLDetailOn"_s, true));
}

void TMergeDoyDikastF::FormClose(TOxalCloseAction &Action)
{
    IniWriteInteger(u"MPL_KIND"_s, PlaceKind());
    iniWriteBool(u"MPLDetailOn"_s, DetailCB->isChecked());
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

int TMergeDoyDikastF::PlaceKind() const
{
    return KindCB->currentData().toInt();
}

void TMergeDoyDikastF::SetPlaceKind(int kind)
{
    // findData gives -1 for an unknown value, for example from an edited ini file, and qMax turns
    // that into row 0, the courts.
    KindCB->setCurrentIndex(qMax(0, KindCB->findData(kind)));
}

// The list has to be emptied with the grid. Its IDs belong to the old kind, and PlacesBatch would
// hand them to the procedure of the new one.
void TMergeDoyDikastF::resetResult()
{
    MplQ->close();
    MplView->deleteAllColumns();
    MergeList->Empty();
}

bool TMergeDoyDikastF::Read_MPL()
{
    const TPlaceKind &kind = placeKinds().at(qMax(0, KindCB->currentIndex()));
    // With the box unticked the placeholder after MPL_NAME becomes empty and no subquery runs,
    // which spares large databases the counting.
    const QString counts = DetailCB->isChecked() ? placeCounts(kind.selection) : QString();
    if (!Vell_MergeOpenRows(*MplQ, u"select MPL_ID, MPL_NAME%1 from T_MPL where MPL_KIND=? and MPL_ID>0 order by MPL_NAME"_s
                                       .arg(counts),
                            {kind.mplKind}))
        return false;
    // Columns are set up after the query has opened, because the set of fields depends on the kind
    // and on the counts. MergeList is left alone, so reading again keeps the entries already
    // picked.
    Vell_MergeShowColumns(*this, MplView);
    return true;
}

void TMergeDoyDikastF::AddCurrentPlace()
{
    if (!MplQ->isActive() || MplQ->isEmpty())
        return;
    const int id = MplQ->fieldByName(u"MPL_ID"_s).asInteger();
    // The ID is padded with zeros to five digits: 42 is shown as 00042, while 123456 stays whole.
    // The name is appended after arg has run, so a "%" in it has no effect.
    MergeList->AddEntry(id, u"%1  "_s.arg(id, 5, 10, QLatin1Char('0')) + MplQ->fieldByName(u"MPL_NAME"_s).asString());
}

QString TMergeDoyDikastF::Get_SourceNames() const
{
    return Vell_MergeSourcesText(MergeList->SourceTexts());
}

// One line per source, each with the same destination: sources 12 and 15 merged into 7 give two
// calls. A destination must be set, which Do_Merge_MPL checks first.
QStringList TMergeDoyDikastF::PlacesBatch() const
{
    const QString &procedure = placeKinds().at(qMax(0, KindCB->currentIndex())).procedure;
    QStringList lines;
    for (int source : MergeList->SourceIDs())
        lines << Vell_MergeCallLine(procedure, source, MergeList->DestinationID(), Vell_MergeUser());
    return lines;
}

bool TMergeDoyDikastF::Do_Merge_MPL()
{
    // Fewer than two rows read means there is nothing to merge, so it returns without a message.
    if (!MplQ->isActive() || MplQ->recordCount() < 2)
        return false;
    // The kind is locked while the dialogs and the batch run, since a change would empty the list
    // being merged. The scope guard unlocks it on each way out, including an exception.
    KindCB->setEnabled(false);
    const auto enable = qScopeGuard([this] { KindCB->setEnabled(true); });
    const TPlaceKind &kind = placeKinds().at(qMax(0, KindCB->currentIndex()));
    // The entries are checked before the user is asked to confirm, so no question appears for an
    // incomplete list.
    if (!Vell_MergeEntriesChecked(MergeList->count(), MergeList->HasDestination())
        || !Vell_MergeRecordsConfirmed(*MergeList, kind.kindWord))
        return false;
    if (!Vell_MergeRunBatch(*this, m_dm, PlacesBatch()))
        return false;
    // Reached only after the batch succeeded; when it fails or is refused, the entries stay for
    // another try.
    MergeList->Empty();
    return true;
}

void Vell_ShowMergeDoyDikast()
{
    auto *window = Vell_NewMergeWindow<TMergeDoyDikastF>();
    if (!window)
        return;
    // The settings are restored before the window is shown, so the user does not see the kind
    // change.
    window->Init_Form();
    Vell_ShowMergeWindow(*window, window->ReadB);
}
