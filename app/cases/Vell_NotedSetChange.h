#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class TOxalcxGridFormF;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
struct TRecSet_InfoType;

// The check-marks of a list keyed by "sub-table;ID" come as "1024|17" items
// in ID-list lines; the server takes such members as "1024:17" items.
QString Vell_NotedKeysAsMembers(const QStringList &lines);

// Removing the checked members of the shown set, or keeping only them, as
// every list over a record set offers it: the refusals and the question, then
// the change in place for an unsaved result, or for a saved set the choice of
// changing it or a named copy of it. The list says how to take each outcome.
struct TVell_NotedSetChange
{
    TOxalcxGridFormF *Form = nullptr;
    TOxalGridDBTableView *View = nullptr;
    // The key the check-marks are collected by ("SY_ID", "YP_ID;SY_ID", ...).
    QString KeyField;
    // A query of the list's, for reading the set's header.
    TOxalKbmClientQuery *Query = nullptr;
    int SetID = 0;
    // The key is a sub-table code and an ID: only the member of the checked
    // row's table changes, not one of another table with the same ID.
    bool TypedKeys = false;
    // Filled with the checked and unchecked ID lines of the last run.
    QStringList *NotedIDs = nullptr;
    QStringList *UnNotedIDs = nullptr;
    // The shown set was changed; its counts after the change.
    std::function<void(int recs, int recsAct)> SameSetChanged;
    // The user asked to work on the copy just made.
    std::function<void(int setID, int recs, int recsAct, const QString &name)> ShowNewSet;
    // How the lists word the step where they differ: the case and person
    // lists offer to work on the copy, the property lists only report it.
    struct TTexts {
        QString KeepQuestion = QStringLiteral("Θέλετε οι εγγραφές να αφαιρεθούν οι μη τσεκαρισμένες από το τρέχον "
                                              "Set<br>ή να δημιουργηθεί ένα νέο αφήνοντας το αρχικό ανέπαφο;");
        QString CopyFailed = QStringLiteral("Σφάλμα κατά την Λειτουργία!");
        // A failed change of the copy when keeping: the messages of a
        // change in place, or the copy's own failure.
        bool KeepCopyFailsAsInPlace = true;
        bool OfferTheCopy = true;
    };
    TTexts Texts;

    // Both outcomes for a list that shows `shown`, keeps the picked set in
    // `picked` and writes it into `setEdit`: the counts follow a change of
    // the shown set after `reload`; a copy worked on becomes both sets and is
    // shown with `display`.
    void FollowIn(TRecSet_InfoType &shown, TRecSet_InfoType &picked, QLineEdit *setEdit, std::function<void()> reload,
                  std::function<void()> display);

    // Removes (keep false) or keeps only (keep true) the checked members.
    void Run(bool keep) const;

private:
    bool ask(bool keep, int &noted, int &unnoted) const;
    int readSetAttr(QString &descr) const;
    int setRecsAttr(int setID, const QString &ids, int &recs, int &recsAct) const;
    void changeSameSet(const QString &ids) const;
    void changeIntoNewSet(bool keep, const QString &ids, const QString &descr) const;
};
