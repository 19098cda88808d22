/*
 * Merges duplicate persons or users through stored procedures, with one tab for each and one merge
 * list shared by both. A search fills the tab's query and grid, and a double click copies the
 * current row into the list. The merge button picks the path by the active tab; both paths end in
 * mergeListed, which checks, asks, runs the batch and reads the result again. The kind chosen in
 * KindCB decides the rows, the reference columns and the procedure, so a change of kind or tab has
 * to discard the result and the list.
 */
#include "Vell_MergePeF.h"

#include "Vell_MergeTools.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_TextClean.h>
#include <Oxal_WindLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString MergePersonsSection = u"TOOLBOX_MERGE_PERSONS"_s;
const QString CountsCaption = u"Εμφάνιση Αριθμού Αναφορών"_s;
const QString MergeDoneText = u"Η Συγχώνευση ολοκληρώθηκε με επιτυχία!"_s;
const QString CountsHint = u"Σε πολύ μεγάλες βάσεις δεδομένων η καταμέτρηση των αναφορών μπορεί να είναι αργή"_s;

// The kind is the SY_KIND value and travels as the data of the combo item; the procedure is the
// one that merges persons of that kind.
struct TPersonKind
{
    QString caption;
    int kind;
    QString procedure;
};

// KindCB is filled from this list in the same order, and PersonsBatch finds the procedure by the
// combo's position. Sorting the combo or adding items to it elsewhere would call the wrong
// procedure. A new kind also needs a case in referenceColumns if it is to show counts.
const QList<TPersonKind> &personKinds()
{
    static const QList<TPersonKind> kinds = {
        {u"Πελάτες"_s, 1, u"SP_MERGE_CUST"_s},           {u"Αντίδικοι"_s, 2, u"SP_MERGE_ANTI"_s},
        {u"Δικ.Επιμελητές"_s, 64, u"SP_MERGE_DEP"_s},    {u"Εξωτ.Δικηγόροι"_s, 16, u"SP_MERGE_EDIK"_s},
        {u"Δικηγ.Αντιδίκων"_s, 8, u"SP_MERGE_ADIK"_s},   {u"Συμβολαιογράφοι"_s, 32, u"SP_MERGE_SYMB"_s},
    };
    return kinds;
}

// Builds one more column for a select list. The leading comma lets the result be appended to the
// fixed columns, or left out, without touching the rest of the SQL. The caption becomes the
// column's name and needs the double quotes because it holds spaces, "#" and Greek letters.
QString count(const QString &from, const QString &caption)
{
    return u", (select count(*) from %1) \"%2\""_s.arg(from, caption);
}

// SY_ID belongs to the outer select on T_SYNALL, so the count is worked out per person. The kind
// is written into the text as a number, which keeps the query's positional parameters unchanged.
QString caseRows(int crossKind)
{
    return count(u"T_CROSSYP where CRY_KIND=%1 and CRY_PERSON=SY_ID"_s.arg(crossKind), u"#Νο Υποθέσεων"_s);
}

// Works for columns that carry the same name in all three tables, such as EN_DEP. Only the caption
// of the first count differs between the callers.
QString actionRows(const QString &column, const QString &actionsCaption)
{
    return count(u"T_ENERG where %1=SY_ID"_s.arg(column), actionsCaption)
           + count(u"T_ECONOM where %1=SY_ID"_s.arg(column), u"#Οικον.Κινήσεων"_s)
           + count(u"T_RELFILES where %1=SY_ID"_s.arg(column), u"#Εγγράφων"_s);
}

// The reference columns of each kind; opponents always show theirs.
QString referenceColumns(int kind, bool counts)
{
    const QString ledger = count(u"T_LGMOVES where LM_SYNALL=SY_ID"_s, u"#No Κιν.Λογιστικής"_s);
    // Decided before the check box is looked at, so these columns appear even with the counts off.
    // This kind gets no ledger count.
    if (kind == 2)
        return u", SY_AFM, SY_TAYT"_s + caseRows(2);
    if (!counts)
        return {};
    switch (kind) {
    case 1: return u", SY_AFM, SY_TAYT"_s + caseRows(1) + ledger;
    case 8: return count(u"T_YPOTHES where YP_ADIK=SY_ID"_s, u"#Νο Υποθέσεων"_s) + ledger;
    case 16:
        return count(u"T_YPOTHES where YP_EDIK=SY_ID"_s, u"#Νο Υποθέσεων"_s) + actionRows(u"EN_EDIK"_s, u"# Ενεργειών"_s)
               + ledger;
    case 32: return actionRows(u"EN_SYMB"_s, u"# Ενέργειες"_s) + ledger;
    case 64: return actionRows(u"EN_DEP"_s, u"# Ενέργειες"_s) + ledger;
    default: return {};
    }
}

QCheckBox *countsBox(QWidget *parent, const QString &name)
{
    auto *box = new QCheckBox(CountsCaption, parent);
    box->setObjectName(name);
    box->setToolTip(CountsHint);
    return box;
}

} // namespace

// The queries and the merge list are created first because the page builders bind the grids to the
// queries. The merge list is built to select its first entry, which makes the first record added
// the one that stays until the user picks another, and to refuse an ID it already holds.
TMergePeF::TMergePeF(TOxal_ClientKbm_DM &dm, QWidget *parent)
    : TVell_FormF(parent)
    , SynQ(new TOxalKbmClientQuery(this))
    , UsersQ(new TOxalKbmClientQuery(this))
    , MergeList(new TVellMergeList(true, true, this))
    , m_dm(dm)
{
    IniSection = MergePersonsSection;
    SynQ->setObjectName(u"SynQ"_s);
    UsersQ->setObjectName(u"UsersQ"_s);
    m_dm.Assign_Queries({SynQ, UsersQ});
    MergeList->setObjectName(u"MergeList"_s);
    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(buildPersonsPage(), u"Συναλλασόμενοι"_s);
    Pages->addTab(buildUsersPage(), u"Χειριστές"_s);
    RemoveB = new QPushButton(u"Αφαίρεση"_s, this);
    RemoveB->setObjectName(u"RemoveB"_s);
    MergeB = new QPushButton(u"Συγχώνευση"_s, this);
    MergeB->setObjectName(u"MergeB"_s);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Pages, 3);
    layout->addWidget(Vell_MergeListPart(this, u"Εγγραφές προς Συγχώνευση (επιλέξτε αυτή που θα κρατηθεί)"_s,
                                         MergeList, RemoveB, MergeB),
                      2);
    // Connected after both pages are built: adding the first tab already changes the current one,
    // and resetResult touches the views of both pages. Connected earlier, it would use pointers
    // that are not yet set.
    connect(Pages, &QTabWidget::currentChanged, this, [this] { resetResult(); });
    connect(KindCB, &QComboBox::currentIndexChanged, this, [this] { resetResult(); });
    connect(RemoveB, &QPushButton::clicked, MergeList, &TVellMergeList::RemoveSelected);
    connect(MergeB, &QPushButton::clicked, this, [this] { MergeBClick(); });
    Init_CxGrids({SynGrid, UsersGrid}, false);
    SetBasCaption(u"Συγχώνευση Εγγραφών (και των κινήσεων τους εφόσον υπάρχουν)"_s);
    Update_Caption();
    SetClientSize(980, 560);
}

QWidget *TMergePeF::buildPersonsPage()
{
    auto *page = new QWidget(this);
    KindCB = new QComboBox(page);
    KindCB->setObjectName(u"KindCB"_s);
    for (const TPersonKind &kind : personKinds())
        KindCB->addItem(kind.caption, kind.kind);
    NameEd = new QLineEdit(page);
    NameEd->setObjectName(u"NameEd"_s);
    NameEd->setPlaceholderText(u"Αναζήτηση βάσει ονοματεπωνύμου /Επωνυμίας..."_s);
    IDEd = new QLineEdit(page);
    IDEd->setObjectName(u"IDEd"_s);
    IDEd->setPlaceholderText(u"Αναζήτηση Βάσει ID"_s);
    auto *nameB = new QPushButton(u"Αναζήτηση"_s, page);
    nameB->setObjectName(u"NameB"_s);
    auto *idB = new QPushButton(u"Αναζήτηση"_s, page);
    idB->setObjectName(u"IDB"_s);
    SynDetailCB = countsBox(page, u"SynDetailCB"_s);
    // SynView is passed by reference and set inside the call, together with the grid.
    SynGrid = Vell_MergeResultGrid(page, u"SynGrid"_s, SynQ, SynView, [this] { AddCurrentPerson(); });
    auto *criteria = new QGridLayout;
    criteria->addWidget(new QLabel(u"Είδος:"_s, page), 0, 0);
    criteria->addWidget(KindCB, 0, 1);
    criteria->addWidget(SynDetailCB, 0, 2);
    criteria->addWidget(NameEd, 1, 0, 1, 2);
    criteria->addWidget(nameB, 1, 2);
    criteria->addWidget(IDEd, 2, 0, 1, 2);
    criteria->addWidget(idB, 2, 2);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(criteria);
    layout->addWidget(SynGrid, 1);
    connect(nameB, &QPushButton::clicked, this, [this] { Get_Synall(false); });
    connect(NameEd, &QLineEdit::returnPressed, this, [this] { Get_Synall(false); });
    connect(idB, &QPushButton::clicked, this, [this] { Get_Synall(true); });
    connect(IDEd, &QLineEdit::returnPressed, this, [this] { Get_Synall(true); });
    return page;
}

QWidget *TMergePeF::buildUsersPage()
{
    auto *page = new QWidget(this);
    ReadUsersB = new QPushButton(u"Ανάγνωση Εγγραφών Χειριστών"_s, page);
    ReadUsersB->setObjectName(u"ReadUsersB"_s);
    UserDetailCB = countsBox(page, u"UserDetailCB"_s);
    UsersGrid = Vell_MergeResultGrid(page, u"UsersGrid"_s, UsersQ, UsersView, [this] { AddCurrentUser(); });
    auto *top = new QHBoxLayout;
    top->addWidget(ReadUsersB);
    top->addWidget(UserDetailCB);
    top->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(UsersGrid, 1);
    connect(ReadUsersB, &QPushButton::clicked, this, [this] { ReadUsers(); });
    return page;
}

// Restores what FormClose wrote, under the same keys. Without saved values the kind is 1 and both
// counts are on. A change of kind here runs resetResult, which does no harm while nothing has been
// read.
void TMergePeF::Init_Form()
{
    SetPersonKind(IniReadInteger(u"SYNALL_KIND"_s, 1));
    SynDetailCB->setChecked(IniReadBool(u"SynDetailOn"_s, true));
    UserDetailCB->setChecked(IniReadBool(u"UserDetailOn"_s, true));
}

void TMergePeF::FormClose(TOxalCloseAction &Action)
{
    IniWriteInteger(u"SYNALL_KIND"_s, PersonKind());
    iniWriteBool(u"SynDetailOn"_s, SynDetailCB->isChecked());
    iniWriteBool(u"UserDetailOn"_s, UserDetailCB->isChecked());
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

int TMergePeF::PersonKind() const
{
    return KindCB->currentIndex() < 0 ? 0 : KindCB->currentData().toInt();
}

void TMergePeF::SetPersonKind(int kind)
{
    // findData gives -1 for a kind that is not in the combo, for example from an old setting, and
    // the first kind is then chosen.
    KindCB->setCurrentIndex(qMax(0, KindCB->findData(kind)));
}

// The list must go with the result: a merge takes its procedure from the current kind and tab, so
// IDs left from another kind, or user IDs left on the persons tab, would be passed to a procedure
// meant for other records. The columns go too, since they differ by kind.
void TMergePeF::resetResult()
{
    SynQ->close();
    UsersQ->close();
    SynView->deleteAllColumns();
    UsersView->deleteAllColumns();
    MergeList->Empty();
}

// The columns are made after the open, because they are derived from the fields of the opened
// result. A failed read leaves the view's columns alone.
bool TMergePeF::openRows(TOxalKbmClientQuery *rows, TOxalGridDBTableView *view, const QString &sql,
                         const QVariantList &params)
{
    if (!Vell_MergeOpenRows(*rows, sql, params))
        return false;
    Vell_MergeShowColumns(*this, view);
    return true;
}

bool TMergePeF::Get_Synall(bool byID)
{
    const int kind = PersonKind();
    QVariant key;
    if (byID) {
        const QString typed = IDEd->text().trimmed();
        if (!Oxal_IsInteger(typed)) {
            // The typed text is escaped because the message is shown as HTML.
            OxalInfoMessage(u"Το "_s + OxalHTMLEscape(typed) + u" δεν είναι αριθμητικό ID όπως απαιτείται!"_s);
            return false;
        }
        key = typed.toInt();
    } else {
        QString pattern = Oxal_LikePatternUpper(NameEd->text().trimmed());
        // Makes the name search a search by beginning: a pattern ΠΑΠ becomes ΠΑΠ% and finds names
        // that start with it. A pattern already ending in % is kept, and an empty one becomes %,
        // which matches whatever has a name.
        if (!pattern.endsWith(u'%'))
            pattern += u'%';
        key = pattern;
    }
    // Kind and key are bound in the order of their question marks. The reference columns come
    // earlier in the text but add no parameters, so the positions hold whichever columns are
    // shown.
    const QString sql = u"select SY_ID, SY_LNAME||' '||SY_FNAME SY_NAME, SY_WHEN_INS, SY_WHEN_UPD%1 from T_SYNALL "
                        "where SY_KIND=? and %2 order by SY_SNAME"_s
                            .arg(referenceColumns(kind, SynDetailCB->isChecked()),
                                 byID ? u"SY_ID=?"_s : u"SY_SNAME like ?"_s);
    return openRows(SynQ, SynView, sql, {kind, key});
}

bool TMergePeF::ReadUsers()
{
    QString counts;
    // With the box off the text stays empty and the select returns just the ID and the name.
    if (UserDetailCB->isChecked())
        counts = count(u"T_CROSSYP where CRY_PERSON=USR_ID and CRY_KIND=512"_s, u"#Νο Υποθέσεων"_s)
                 + count(u"T_ENERG where EN_USER=USR_ID"_s, u"# Ενεργειών"_s)
                 + count(u"T_ECONOM where EN_USER=USR_ID"_s, u"#Οικον.Κινήσεων"_s)
                 + count(u"T_RELFILES where EN_USER=USR_ID"_s, u"#Εγγράφων"_s);
    return openRows(UsersQ, UsersView,
                    u"select USR_ID, USR_NAME%1 from T_USERS where USR_ID>0 order by USR_NAME"_s.arg(counts), {});
}

void TMergePeF::AddCurrentPerson()
{
    if (!SynQ->isActive() || SynQ->isEmpty())
        return;
    const int id = SynQ->fieldByName(u"SY_ID"_s).asInteger();
    // The ID is padded with zeros to nine digits, so 42 shows as 000000042; users get five, 00042.
    // A longer ID is not cut. The padding is for display: the number itself is stored in the entry
    // and used for the merge.
    MergeList->AddEntry(id, u"%1  "_s.arg(id, 9, 10, QLatin1Char('0')) + SynQ->fieldByName(u"SY_NAME"_s).asString());
}

void TMergePeF::AddCurrentUser()
{
    if (!UsersQ->isActive() || UsersQ->isEmpty())
        return;
    const int id = UsersQ->fieldByName(u"USR_ID"_s).asInteger();
    MergeList->AddEntry(id, u"%1  "_s.arg(id, 5, 10, QLatin1Char('0')) + UsersQ->fieldByName(u"USR_NAME"_s).asString());
}

QString TMergePeF::Get_SourceNames() const
{
    return Vell_MergeSourcesText(MergeList->SourceTexts());
}

bool TMergePeF::MergeBClick()
{
    return Pages->currentIndex() == UsersPage ? Do_Merge_Users() : Do_Merge_Persons();
}

bool TMergePeF::Do_Merge_Persons()
{
    const int kind = PersonKind();
    if (kind < 1)
        return false;
    return mergeListed(&TMergePeF::PersonsBatch);
}

// The batch is a member function so that its lines are built here, after both confirmations and
// while the list is still full. On a refusal or a server error the list keeps its entries and the
// merge can be tried again.
bool TMergePeF::mergeListed(QStringList (TMergePeF::*batch)() const)
{
    if (!Vell_MergeEntriesChecked(MergeList->count(), MergeList->HasDestination())
        || !Vell_MergeRecordsConfirmed(*MergeList))
        return false;
    MergeList->setEnabled(false);
    // Enables the list again on either way out, including the early return after a failed batch.
    const auto enable = qScopeGuard([this] { MergeList->setEnabled(true); });
    if (!Vell_MergeRunBatch(*this, m_dm, (this->*batch)()))
        return false;
    // The merged records are dropped from the list before the result is read again, so they cannot
    // be sent a second time.
    MergeList->Empty();
    Vell_MergeReadAgain(Pages->currentIndex() == UsersPage ? *UsersQ : *SynQ);
    OxalInfoMessage(MergeDoneText);
    return true;
}

// One call takes the sources together: customers 7 and 9 into 5 by user 3 give "!execute procedure
// SP_MERGE_CUST('7,9', 5, 3);".
QStringList TMergePeF::PersonsBatch() const
{
    const int kind = qMax(0, KindCB->currentIndex());
    return {Vell_MergeCallLine(personKinds().at(kind).procedure, MergeList->SourceIDs(), MergeList->DestinationID(),
                               Vell_MergeUser())};
}

QStringList TMergePeF::UsersBatch() const
{
    QStringList lines;
    // One call per source: users 7 and 9 into 5 give two lines, the first with '7' and the second
    // with '9'. The braces around the source select the overload that writes the IDs in quotes; a
    // plain int would select the one that writes a bare number.
    for (int source : MergeList->SourceIDs())
        lines << Vell_MergeCallLine(u"SP_MERGE_USER"_s, QList<int>{source}, MergeList->DestinationID(),
                                    Vell_MergeUser());
    return lines;
}

bool TMergePeF::Do_Merge_Users()
{
    // Leaves without a message when the users have not been read or the result has fewer than two
    // rows.
    if (!UsersQ->isActive() || UsersQ->recordCount() < 2)
        return false;
    return mergeListed(&TMergePeF::UsersBatch);
}

void Vell_ShowMergePersons()
{
    auto *window = Vell_NewMergeWindow<TMergePeF>();
    if (!window)
        return;
    // The saved kind and check boxes are set before the window shows. This runs for a newly
    // created window, so it does not overwrite choices in one already open.
    window->Init_Form();
    Vell_ShowMergeWindow(*window, window->NameEd);
}
