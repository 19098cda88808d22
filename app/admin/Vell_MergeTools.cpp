/*
 * Shared parts of the merge windows: the merge list, the questions, the text of the procedure
 * calls, and the opening of queries and running of batches. In the merge list the selected entry
 * is the destination and the others are the sources, so the selection decides which record stays.
 * Texts pass through here as HTML, with record names escaped on the way into a question. Server
 * errors are shown to the user and come back as false, so callers test the result and need no
 * handler for them.
 */
#include "Vell_MergeTools.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_cxFormF.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

bool Vell_MergeEntriesChecked(int entries, bool hasDestination)
{
    if (entries < 2) {
        OxalInfoMessage(u"Απαιτείται η επιλογή τουλάχιστον 2 Εγγραφών!"_s);
        return false;
    }
    if (!hasDestination) {
        OxalInfoMessage(u"Δεν έχετε επιλέξει από τον Κατάλογο<br>των προς Συγχώνευση Εγγραφών αυτή ΣΤΗΝ ΟΠΟΙΑθα "
                        "συγχωνευθούν οι υπόλοιπες...<br>Επιλέγξτε και ξαναδοκιμάστε."_s);
        return false;
    }
    return true;
}

// Escapes the entries one by one and then joins them with line breaks. The result is ready HTML
// and must not be escaped again.
QString Vell_MergeSourcesText(const QStringList &entryTexts)
{
    QStringList escaped;
    for (const QString &text : entryTexts)
        escaped << OxalHTMLEscape(text);
    return u"  "_s + escaped.join(u"<br>  "_s);
}

// The lead has to open a bold tag, because the closing one is added here after the destination.
// Only the destination is escaped; opening, sources, lead and closing go in as they are and must
// already be HTML.
QString Vell_MergeQuestion(const QString &opening, const QString &sources, const QString &lead,
                           const QString &destination, const QString &closing)
{
    return opening + sources + u"<br>θα συγχωνευθούν στήν:"_s + lead + OxalHTMLEscape(destination) + u"</b><br>"_s
           + closing;
}

QString Vell_MergeLastConfirmation(const QString &text)
{
    return Oxal_Texts.common.attentionSecondConfirmation + u"<br><br>"_s + text;
}

bool Vell_MergeConfirmedTwice(const QString &first, const QString &second)
{
    for (const QString &text : {first, second})
        if (OxalMessageDlg(text, mkQuestion, {OxalCap_Cancel, OxalCap_Yes}, 1) != 2)
            return false;
    return true;
}

// Writes a single source as a bare number: 7 into 5 by user 3 gives (7, 5, 3). The overload below
// passes a quoted list instead, '7,9' for two sources, so the argument's type must suit the
// procedure called.
QString Vell_MergeCallLine(const QString &procedure, int first, int destination, int user)
{
    return u"!execute procedure %1(%2, %3, %4);"_s.arg(procedure).arg(first).arg(destination).arg(user);
}

QString Vell_MergeCallLine(const QString &procedure, const QList<int> &sources, int destination, int user)
{
    QStringList ids;
    for (int id : sources)
        ids << QString::number(id);
    return u"!execute procedure %1('%2', %3, %4);"_s.arg(procedure, ids.join(u',')).arg(destination).arg(user);
}

// Closes the query before opening it with the new text, so after a failure the earlier rows are
// gone as well. The text and its parameters are replaced together, and the parameters must follow
// the order of the placeholders.
bool Vell_MergeOpenRows(TOxalKbmClientQuery &rows, const QString &sql, const QVariantList &params)
{
    try {
        const TOxalWaitCursor cursor;
        rows.close();
        rows.setSQL(sql);
        rows.setParams(params);
        rows.OxalOpen();
        return true;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
}

void Vell_MergeReadAgain(TOxalKbmClientQuery &rows)
{
    // Repeats the last read with its own text and values, and does nothing for a query that is not
    // open. The parameters are copied first because the same query is closed and given them again
    // during the call.
    if (rows.isActive())
        Vell_MergeOpenRows(rows, rows.SqlText(), QVariantList(rows.Params()));
}

bool Vell_MergeRunBatch(QWidget &window, TOxal_ClientKbm_DM &dm, const QStringList &lines)
{
    try {
        // A second press of merge while the first waits would send the batch
        // again for records already merged away.
        const TOxalLongRun run(&window);
        // The query is owned here and is released on both ways out, also when ExecSQL throws.
        const std::unique_ptr<TOxalKbmClientQuery> batch(dm.NewQuery());
        batch->setSQL(lines);
        batch->ExecSQL();
        return true;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
}

int Vell_MergeUser()
{
    // Gives 0 when there is no user information.
    return User_Info ? User_Info->User_id : 0;
}

TVellMergeList::TVellMergeList(bool selectFirst, bool unique, QWidget *parent)
    : QListWidget(parent)
    , m_selectFirst(selectFirst)
    , m_unique(unique)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// The list owns the new entry, and the ID is kept as its data, apart from the text shown. With
// selectFirst, an entry added to an empty list becomes the destination; this happens again after
// the list was emptied. Returns false when the ID is already there and duplicates are refused.
bool TVellMergeList::AddEntry(int id, const QString &text)
{
    if (m_unique)
        for (int row = 0; row < count(); ++row)
            if (EntryID(row) == id)
                return false;
    auto *entry = new QListWidgetItem(text, this);
    entry->setData(Qt::UserRole, id);
    if (m_selectFirst && count() == 1)
        setCurrentItem(entry);
    return true;
}

void TVellMergeList::RemoveSelected()
{
    const int row = destinationRow();
    if (row < 0)
        return;
    // takeItem hands the entry over to the caller, so it has to be deleted here.
    delete takeItem(row);
    // Qt would select the next entry: the record that stays is chosen anew.
    clearSelection();
    setCurrentItem(nullptr);
}

void TVellMergeList::Empty()
{
    clear();
}

// Goes by the selection and not by Qt's current item, which can exist without being selected. -1
// means no destination has been chosen.
int TVellMergeList::destinationRow() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

// The row must exist, as item gives null outside the range.
int TVellMergeList::EntryID(int row) const
{
    return item(row)->data(Qt::UserRole).toInt();
}

int TVellMergeList::DestinationID() const
{
    const int row = destinationRow();
    return row < 0 ? 0 : EntryID(row);
}

QString TVellMergeList::DestinationText() const
{
    const int row = destinationRow();
    return row < 0 ? QString() : item(row)->text();
}

// With entries 7, 5 and 9 and 5 selected this returns 7 and 9 in list order. With nothing selected
// no row equals -1 and all the IDs come back, so callers check for a destination first.
// SourceTexts follows the same rule, which keeps names and IDs in step.
QList<int> TVellMergeList::SourceIDs() const
{
    QList<int> ids;
    const int destination = destinationRow();
    for (int row = 0; row < count(); ++row)
        if (row != destination)
            ids << EntryID(row);
    return ids;
}

QStringList TVellMergeList::SourceTexts() const
{
    QStringList texts;
    const int destination = destinationRow();
    for (int row = 0; row < count(); ++row)
        if (row != destination)
            texts << item(row)->text();
    return texts;
}

QWidget *Vell_MergeListPart(QWidget *parent, const QString &caption, QWidget *list, QPushButton *remove,
                            QPushButton *merge, QWidget *note)
{
    auto *part = new QWidget(parent);
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(caption, part));
    column->addWidget(list, 1);
    if (note)
        column->addWidget(note);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(merge);
    column->addLayout(buttons);
    return part;
}

// The view is handed back through the reference and is read-only: records change through the
// merge, not in the grid. A double click passes no row to the callback, which reads the current
// record of the dataset itself. The grid is the context of the connection, so the callback ends
// with it.
TOxalGrid *Vell_MergeResultGrid(QWidget *parent, const QString &name, TOxalDataSet *rows,
                                TOxalGridDBTableView *&view, const std::function<void()> &chosen)
{
    auto *grid = new TOxalGrid(parent);
    grid->setObjectName(name);
    view = new TOxalGridDBTableView;
    view->setObjectName(name + u"View"_s);
    grid->addView(view);
    view->setDataSet(rows);
    view->setEditing(false);
    view->setAppending(false);
    view->setInserting(false);
    view->setDeleting(false);
    QObject::connect(view->table(), &QAbstractItemView::doubleClicked, grid, [chosen] { chosen(); });
    return grid;
}

void Vell_MergeShowColumns(TOxalcxFormF &window, TOxalGridDBTableView *view)
{
    // The columns have to exist before their widths can be fitted.
    window.Create_cxView_Fields(view, nullptr, {}, true);
    for (int column = 0; column < view->columnCount(); ++column)
        view->applyBestFit(column);
}

// With three entries the question says that 3 were chosen and that the following 2 will be merged,
// then names the destination. The second question is the same text under a warning, so both
// describe the same merge.
bool Vell_MergeRecordsConfirmed(const TVellMergeList &list, const QString &kindWord)
{
    const int entries = list.count();
    const QString opening = (kindWord.isEmpty() ? u"Έχετε επιλέξει %1 Εγγραφές προς Συγχώνευση<br>"_s.arg(entries)
                                                : u"Έχετε επιλέξει %1 Εγγραφές %2 προς Συγχώνευση<br>"_s.arg(entries).arg(kindWord))
                            + u"Οι εξής %1 εγγραφές<br>"_s.arg(entries - 1);
    const QString first = Vell_MergeQuestion(opening, Vell_MergeSourcesText(list.SourceTexts()), u"<br><b>  "_s,
                                             list.DestinationText(),
                                             u"της οποίας τα Ατομικά Στοιχεία θα κρατηθούν.<br><br>Θα προχωρήσετε;"_s);
    return Vell_MergeConfirmedTwice(first, Vell_MergeLastConfirmation(first));
}
