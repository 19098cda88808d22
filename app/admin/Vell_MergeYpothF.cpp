/*
 * Finds cases by ticked criteria, gathers some of them in a second grid and merges them into the
 * one that is current there. A search fills the query behind the upper grid, and a double-click
 * copies its current row into an in-memory table behind the lower one. The merge asks two
 * questions, turns every other row of that table into a procedure call and sends the calls as one
 * batch, then empties the table and repeats the search. The case that stays is simply the table's
 * current row, so code that walks the table must leave that position as it found it.
 */
#include "Vell_MergeYpothF.h"

#include "Vell_MergeTools.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_WindLib.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString MergeCasesSection = u"TOOLBOX_MERGE_CASES"_s;
const QString ThreadsNote = u"Τα νήματα των υποθέσεων που συγχωνεύονται μεταφέρονται όπως είναι: "
                            "συγχωνεύστε τα χειροκίνητα στην υπόθεση που κρατείται."_s;

// A typed text as a bound LIKE pattern of the search form.
QString casePattern(const QLineEdit *edit)
{
    // The text is matched as a beginning: a pattern not yet ending in % gets one, and one that
    // does is left without a second.
    QString pattern = Oxal_LikePatternUpper(edit->text().trimmed());
    return pattern.endsWith(u'%') ? pattern : pattern + u'%';
}

} // namespace

TMergeYpothF::TMergeYpothF(TOxal_ClientKbm_DM &dm, QWidget *parent)
    : TVell_FormF(parent)
    , GetYpothB(new QPushButton(u"Εύρεση Υποθέσεων"_s, this))
    , RemoveB(new QPushButton(u"Αφαίρεση"_s, this))
    , MergeB(new QPushButton(u"Συγχώνευση"_s, this))
    , YpQ(new TOxalKbmClientQuery(this))
    , CasesT(new TOxalDataSet(this))
    , m_dm(dm)
{
    IniSection = MergeCasesSection;
    GetYpothB->setObjectName(u"GetYpothB"_s);
    RemoveB->setObjectName(u"RemoveB"_s);
    MergeB->setObjectName(u"MergeB"_s);
    YpQ->setObjectName(u"YpQ"_s);
    CasesT->setObjectName(u"CasesT"_s);
    m_dm.Assign_Queries({YpQ});
    // The field names equal the query's column names because View1DblClick copies values by name;
    // a field added to that copy must be declared here before the table is opened.
    CasesT->addFields({{u"YP_ID"_s, TOxalFieldType::Integer}, {u"CUST_NAME"_s, TOxalFieldType::String, 66},
                       {u"ANTI_NAME"_s, TOxalFieldType::String, 66}, {u"EDIK_NAME"_s, TOxalFieldType::String, 66},
                       {u"YP_ARC1"_s, TOxalFieldType::String, 40}, {u"YP_ARC2"_s, TOxalFieldType::String, 40},
                       {u"YP_THEMA"_s, TOxalFieldType::String, 80}, {u"YP_BEGDATE"_s, TOxalFieldType::Date},
                       {u"YP_USER"_s, TOxalFieldType::Integer}, {u"YP_DIKAST"_s, TOxalFieldType::Integer}});
    CasesT->open();
    // The call also sets YpView, which the search needs later. The lower grid gets an empty
    // handler, so a double-click there does nothing.
    YpGrid = Vell_MergeResultGrid(this, u"YpGrid"_s, YpQ, YpView, [this] { View1DblClick(); });
    CasesGrid = Vell_MergeResultGrid(this, u"CasesGrid"_s, CasesT, CasesView, [] {});
    auto *note = new QLabel(ThreadsNote, this);
    note->setWordWrap(true);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(YpGrid);
    split->addWidget(Vell_MergeListPart(this, u"Υποθέσεις προς Συγχώνευση (η τρέχουσα είναι αυτή που θα κρατηθεί)"_s,
                                        CasesGrid, RemoveB, MergeB, note));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildCriteria());
    layout->addWidget(split, 1);
    connect(GetYpothB, &QPushButton::clicked, this, [this] { GetYpothBClick(); });
    connect(RemoveB, &QPushButton::clicked, this, [this] { RemoveCurrent(); });
    connect(MergeB, &QPushButton::clicked, this, [this] { MergeBClick(); });
    Init_CxGrids({YpGrid, CasesGrid}, false);
    // The lower view's columns can be made once, since its fields are fixed; those of YpView are
    // made after each search from the fields the query brings.
    Create_cxView_Fields(CasesView, nullptr, {}, true);
    SetBasCaption(u"Συγχώνευση Υποθέσεων (και των κινήσεων τους εφόσον υπάρχουν)"_s);
    Update_Caption();
    SetClientSize(980, 640);
}

QWidget *TMergeYpothF::buildCriteria()
{
    auto *box = new QWidget(this);
    const QStringList captions = {u"&1: Βάσει Κωδικού Καταχώρησης"_s, u"&2: Κωδ.Φακέλου Α"_s, u"&3: Κωδ.Φακέλου Β"_s,
                                  u"&4: Βάσει Αντιδίκου"_s, u"&5: Βάσει Πελάτου"_s, u"&6: Βάσει Ημερ. Έναρξης"_s};
    auto *grid = new QGridLayout(box);
    // The enum value serves as index of the caption, the check box and the grid row alike, so
    // captions must keep the order of TCriterion. ByOpponent is 3: the fourth caption, row 3,
    // object name CriterionCB4.
    for (int criterion = 0; criterion < CriteriaCount; ++criterion) {
        CriterionCB[criterion] = new QCheckBox(captions.at(criterion), box);
        CriterionCB[criterion]->setObjectName(u"CriterionCB%1"_s.arg(criterion + 1));
        grid->addWidget(CriterionCB[criterion], criterion, 0);
    }
    const auto edit = [box](const QString &name) {
        auto *line = new QLineEdit(box);
        line->setObjectName(name);
        return line;
    };
    IDFromEd = edit(u"IDFromEd"_s);
    IDToEd = edit(u"IDToEd"_s);
    for (QLineEdit *id : {IDFromEd, IDToEd})
        id->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), id));
    Arc1Ed = edit(u"Arc1Ed"_s);
    Arc2Ed = edit(u"Arc2Ed"_s);
    AntiEd = edit(u"AntiEd"_s);
    CustEd = edit(u"CustEd"_s);
    BegDateRange = new TOxalDateFromTo(box);
    BegDateRange->setObjectName(u"BegDateRange"_s);
    // Y is the alias of T_YPOTHES in the statement of GetYpothBClick; the two must agree.
    BegDateRange->SQLField = u"Y.YP_BEGDATE"_s;
    BegDateRange->SetPopupMenu(Oxal_MainPeriodMenu());
    auto *ids = new QHBoxLayout;
    ids->addWidget(IDFromEd);
    ids->addWidget(new QLabel(u"έως"_s, box));
    ids->addWidget(IDToEd);
    grid->addLayout(ids, ByID, 1);
    grid->addWidget(Arc1Ed, ByArc1, 1);
    grid->addWidget(Arc2Ed, ByArc2, 1);
    grid->addWidget(AntiEd, ByOpponent, 1);
    grid->addWidget(CustEd, ByCustomer, 1);
    grid->addWidget(BegDateRange, ByBeginDate, 1, Qt::AlignLeft);
    grid->addWidget(GetYpothB, ByBeginDate, 2);
    grid->setColumnStretch(1, 1);
    // In the two ID edits Qt emits returnPressed only for text their validator accepts, so Enter
    // in an empty one starts no search.
    for (QLineEdit *line : {IDFromEd, IDToEd, Arc1Ed, Arc2Ed, AntiEd, CustEd})
        connect(line, &QLineEdit::returnPressed, this, [this] { GetYpothBClick(); });
    return box;
}

void TMergeYpothF::FormClose(TOxalCloseAction &Action)
{
    // Counterpart of ReadPosSize_FromIni in Vell_ShowMergeWindow, which puts the next window where
    // this one stood.
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

// Every "?" added to the conditions needs its value added to params at the same step, as the two
// are matched by order. The result tells whether a box was ticked, not whether a condition came of
// it.
bool TMergeYpothF::criteria(QStringList &conditions, QVariantList &params)
{
    bool any = false;
    if (CriterionCB[ByID]->isChecked()) {
        const int from = IDFromEd->text().toInt();
        const int to = IDToEd->text().toInt();
        conditions << u"Y.YP_ID between ? and ?"_s;
        // An empty second edit reads as 0 and then stands for the first: 120 and nothing gives
        // between 120 and 120, 120 and 150 gives between 120 and 150.
        params << from << (to == 0 ? from : to);
        any = true;
    }
    const std::pair<TCriterion, std::pair<QString, QLineEdit *>> patterns[] = {
        {ByArc1, {u"Y.YP_UARC1"_s, Arc1Ed}}, {ByArc2, {u"Y.YP_UARC2"_s, Arc2Ed}},
        {ByOpponent, {u"A.SY_SNAME"_s, AntiEd}}, {ByCustomer, {u"C.SY_SNAME"_s, CustEd}}};
    for (const auto &[criterion, field] : patterns)
        if (CriterionCB[criterion]->isChecked()) {
            conditions << field.first + u" like ?"_s;
            params << casePattern(field.second);
            any = true;
        }
    // The date range brings its condition as finished SQL text, so it adds no value to params.
    if (CriterionCB[ByBeginDate]->isChecked()) {
        any = true;
        if (const QString range = BegDateRange->SQLScript().trimmed(); !range.isEmpty())
            conditions << range;
    }
    return any;
}

bool TMergeYpothF::GetYpothBClick()
{
    // This condition keeps the case with ID 0 out of the result and gives the where clause a first
    // member to join the others to.
    QStringList conditions{u"Y.YP_ID<>0"_s};
    QVariantList params;
    if (!criteria(conditions, params)) {
        OxalMessageDlgNoEsc(u"Δεν έχετε ενεργοποιήσει ΚΑΝΕΝΑ κριτήριο!"_s, mkWarning, {OxalCap_Cancel});
        return false;
    }
    // The row limit keeps the lowest IDs because the rows are ordered by YP_ID. The three joins
    // are inner ones, so a case shows only when its opponent, customer and third person each have
    // a row in T_SYNALL. The conditions are put in last, so nothing in them is taken for a place
    // marker.
    const QString sql =
        u"select first %1 Y.YP_ID, Y.YP_ARC1, Y.YP_ARC2, Y.YP_THEMA, Y.YP_BEGDATE, Y.YP_ENDDATE, Y.YP_USER, "
        "Y.YP_DIKAST, Y.YP_STATUS, Y.YP_CUST, Y.YP_ANTI, Y.YP_EDIK, Y.YP_CATEG, A.SY_LNAME||' '||A.SY_FNAME ANTI_NAME, "
        "C.SY_LNAME||' '||C.SY_FNAME CUST_NAME, E.SY_LNAME||' '||E.SY_FNAME EDIK_NAME, "
        "(select count(*) from T_THREADS where THR_CASE=Y.YP_ID) \"# Νημάτων\" from T_YPOTHES Y "
        "join T_SYNALL A on A.SY_ID=Y.YP_ANTI join T_SYNALL C on C.SY_ID=Y.YP_CUST join T_SYNALL E on E.SY_ID=Y.YP_EDIK "
        "where %2 order by Y.YP_ID"_s.arg(RowLimit).arg(conditions.join(u" and "_s));
    if (!Vell_MergeOpenRows(*YpQ, sql, params))
        return false;
    Vell_MergeShowColumns(*this, YpView);
    // The merge list may hold only cases of the present result, so a new result empties it; after
    // a failed search it is kept.
    CasesT->emptyTable();
    return true;
}

void TMergeYpothF::View1DblClick()
{
    if (!YpQ->isActive() || YpQ->isEmpty())
        return;
    const int id = YpQ->fieldByName(u"YP_ID"_s).asInteger();
    // A case is listed once. When it is there already, locate has made its row the current one,
    // and so the case that stays.
    if (CasesT->locate(u"YP_ID"_s, id))
        return;
    CasesT->append();
    for (const QString &field : {u"YP_ID"_s, u"ANTI_NAME"_s, u"CUST_NAME"_s, u"EDIK_NAME"_s, u"YP_USER"_s,
                                 u"YP_DIKAST"_s, u"YP_ARC1"_s, u"YP_ARC2"_s, u"YP_THEMA"_s, u"YP_BEGDATE"_s})
        CasesT->fieldByName(field).setValue(YpQ->fieldByName(field).value());
    CasesT->post();
}

void TMergeYpothF::RemoveCurrent()
{
    // The row removed is the current one, which is also the one a merge would keep.
    if (!CasesT->isEmpty())
        CasesT->deleteRecord();
}

// Describes the current row, so a caller that wants another row must move the table first.
QString TMergeYpothF::entryText(const QString &lead) const
{
    return lead + u"ID: %1  Κωδ.Φακ.Α: "_s.arg(CasesT->fieldByName(u"YP_ID"_s).asInteger())
           + CasesT->fieldByName(u"YP_ARC1"_s).asString() + u" Κωδ.Φακ.Β: "_s
           + CasesT->fieldByName(u"YP_ARC2"_s).asString() + u' ';
}

// The sources, in list order; the list comes back to the destination.
QString TMergeYpothF::Get_SourceNames()
{
    // With three rows and position 1, rows 0 and 2 are visited and position 1 is set again.
    // Without that step CasesBatch would take the last source as the destination.
    const int destination = CasesT->position();
    QStringList texts;
    for (int row = 0; row < CasesT->recordCount(); ++row)
        if (row != destination) {
            CasesT->setPosition(row);
            texts << entryText(u"   "_s);
        }
    CasesT->setPosition(destination);
    return Vell_MergeSourcesText(texts);
}

// Reads by row index and so leaves the current row alone. With IDs 10, 12 and 15 and 12 current,
// it gives one call for 10 and one for 15, both with destination 12.
QStringList TMergeYpothF::CasesBatch() const
{
    const int destination = CasesT->fieldByName(u"YP_ID"_s).asInteger();
    const int idField = CasesT->fieldIndex(u"YP_ID"_s);
    QStringList lines;
    for (int row = 0; row < CasesT->recordCount(); ++row)
        if (const int id = CasesT->valueAt(row, idField).toInt(); id != destination)
            lines << Vell_MergeCallLine(u"SP_MERGE_CASE"_s, id, destination, Vell_MergeUser());
    return lines;
}

bool TMergeYpothF::MergeBClick()
{
    // The list takes cases from this result only, so fewer than two rows here can never make a
    // merge; no message is shown for it.
    if (!YpQ->isActive() || YpQ->recordCount() < 2)
        return false;
    if (!Vell_MergeEntriesChecked(CasesT->recordCount(), !CasesT->isEmpty() && CasesT->position() >= 0))
        return false;
    const int entries = CasesT->recordCount();
    const QString destinationText = entryText(u"  "_s);
    const QString sources = Get_SourceNames();
    const QString opening = u"Έχετε επιλέξει %1 Εγγραφές προς Συγχώνευση<br>Οι εξής %2 εγγραφές<br>"_s.arg(entries)
                                .arg(entries - 1);
    const QString first = Vell_MergeQuestion(opening, sources, u"<br><b>  "_s, destinationText,
                                             u"της οποίας τα Στοιχεία της Κάρτας θα κρατηθούν.<br><br>Θα προχωρήσετε;"_s);
    const QString second = Vell_MergeQuestion(opening, sources, u"<br><b>  "_s, destinationText,
                                              u"της οποίας Στοιχεία της Κάρτας θα κρατηθούν.<br><br>Θα προχωρήσετε;"_s);
    if (!Vell_MergeConfirmedTwice(first, Vell_MergeLastConfirmation(second)))
        return false;
    CasesView->beginUpdate();
    // The guard ends the view's update on each way out, also when the batch fails.
    const auto release = qScopeGuard([this] { CasesView->endUpdate(); });
    if (!Vell_MergeRunBatch(*this, m_dm, CasesBatch()))
        return false;
    // Emptied here and not left to the search below, which empties the list only when it succeeds;
    // merged cases must not stay listed.
    CasesT->emptyTable();
    GetYpothBClick();
    return true;
}

void Vell_ShowMergeCases()
{
    auto *window = Vell_NewMergeWindow<TMergeYpothF>();
    // Null means that an open window came forward or that there is no data module; either way
    // nothing is left to show.
    if (!window)
        return;
    Vell_ShowMergeWindow(*window, window->CriterionCB[0]);
}
