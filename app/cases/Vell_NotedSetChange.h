#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TOxalcxGridFormF;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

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
    // Filled with the checked and unchecked ID lines of the last run.
    QStringList *NotedIDs = nullptr;
    QStringList *UnNotedIDs = nullptr;
    // The shown set was changed; its counts after the change.
    std::function<void(int recs, int recsAct)> SameSetChanged;
    // The user asked to work on the copy just made.
    std::function<void(int setID, int recs, int recsAct, const QString &name)> ShowNewSet;

    // Removes (keep false) or keeps only (keep true) the checked members.
    void Run(bool keep) const;

private:
    bool ask(bool keep, int &noted, int &unnoted) const;
    int readSetAttr(QString &descr) const;
    void changeSameSet(const QString &ids) const;
    void changeIntoNewSet(bool keep, const QString &ids, const QString &descr) const;
};
