#pragma once

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_FormF.h>
#include <Oxal_WindLib.h>

#include <QListWidget>
#include <QString>
#include <QTimer>
#include <QStringList>
#include <QVariantList>

#include <functional>

class TOxalKbmClientQuery;

// What the four merge windows share: the checks before a merge, the two
// questions, and the run of all a merge's procedure calls as one statement
// batch, so that a merge is done whole or not at all.

// At least two entries and a destination among them; false after the
// message was shown.
bool Vell_MergeEntriesChecked(int entries, bool hasDestination);

// The sources' entry texts as the questions show them, each as plain text.
QString Vell_MergeSourcesText(const QStringList &entryTexts);

// The body of a question: its opening, the sources, the destination after
// `lead`, and its closing; the texts of records enter as plain text.
QString Vell_MergeQuestion(const QString &opening, const QString &sources, const QString &lead,
                           const QString &destination, const QString &closing);

// Both questions answered "&Ναί" (Esc answers "Ά&κυρο"); the second is
// given under the framework's last-confirmation heading.
bool Vell_MergeConfirmedTwice(const QString &first, const QString &second);

// The framework's last-confirmation heading and "<br><br>" before the text.
QString Vell_MergeLastConfirmation(const QString &text);

// "!execute procedure NAME(first, dest, user);" where `first` is an integer
// or the sources' IDs joined by "," as a text.
QString Vell_MergeCallLine(const QString &procedure, int first, int destination, int user);
QString Vell_MergeCallLine(const QString &procedure, const QList<int> &sources, int destination, int user);

// The rows of the statement with its bound values, under the hourglass;
// false after the error was shown.
bool Vell_MergeOpenRows(TOxalKbmClientQuery &rows, const QString &sql, const QVariantList &params);
// The open rows read again by the same statement, so that records merged away
// leave the result; closed rows stay closed.
void Vell_MergeReadAgain(TOxalKbmClientQuery &rows);

// The lines in one transaction, as a run of `window`: the window busy and
// deaf to input until the server answers; false after the error was shown.
bool Vell_MergeRunBatch(QWidget &window, TOxal_ClientKbm_DM &dm, const QStringList &lines);

// The logged-in user, who is never merged away.
int Vell_MergeUser();

// A merge list of records by their IDs: the entry selected is the record
// that stays, every other entry a record merged into it, in list order.
class TVellMergeList : public QListWidget
{
    Q_OBJECT
public:
    // `selectFirst`: the first entry added becomes the selected one;
    // `unique`: a record already in the list is not added again.
    TVellMergeList(bool selectFirst, bool unique, QWidget *parent = nullptr);

    // False when the record was there already.
    bool AddEntry(int id, const QString &text);
    // The selected entry goes; none is selected after it.
    void RemoveSelected();
    void Empty();

    bool HasDestination() const { return destinationRow() >= 0; }
    int DestinationID() const;
    QString DestinationText() const;
    QList<int> SourceIDs() const;
    QStringList SourceTexts() const;
    int EntryID(int row) const;

private:
    int destinationRow() const;

    bool m_selectFirst;
    bool m_unique;
};

class QPushButton;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalDataSet;
class TOxalcxFormF;

// A read-only result grid over the rows; a double-click on a row calls
// `chosen`, with the rows' current record on that row.
TOxalGrid *Vell_MergeResultGrid(QWidget *parent, const QString &name, TOxalDataSet *rows,
                                TOxalGridDBTableView *&view, const std::function<void()> &chosen);

// The side of a merge window that holds what is to merge: its caption, the
// list, an optional note under it, then the remove and merge buttons.
QWidget *Vell_MergeListPart(QWidget *parent, const QString &caption, QWidget *list, QPushButton *remove,
                            QPushButton *merge, QWidget *note = nullptr);

// The grid's columns made anew from the rows' fields, fitted to their
// contents.
void Vell_MergeShowColumns(TOxalcxFormF &window, TOxalGridDBTableView *view);

// The two questions of the persons, users and places merges, the kind word
// (e.g. "Δικαστηρίων") after the number when given; true when both were
// answered "&Ναί".
bool Vell_MergeRecordsConfirmed(const TVellMergeList &list, const QString &kindWord = QString());

// A new merge window of its kind on the application's data module; none
// when one is open already (that one comes forward) or there is no module.
template <class Form>
Form *Vell_NewMergeWindow()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(Form::WindowKind, 0, open))
        return nullptr;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return nullptr;
    return TOxalFormF::CreateMDI<Form>(Form::WindowKind, 0, false, false, *dm);
}

// Shows a merge window where it last stood, with the focus on `first`.
inline void Vell_ShowMergeWindow(TOxalFormF &window, QWidget *first)
{
    window.ReadPosSize_FromIni();
    window.show();
    window.BringToFront();
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
}
