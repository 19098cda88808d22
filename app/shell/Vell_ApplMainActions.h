#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariantList>

// One action of the main window: its name, how its caption is formed, its
// short-cut key, and the show routine it calls with which arguments.
struct TVellActionDef {
    enum TWord { NoWord, Find, Set, NewRecord, Administration };

    QString name;
    // The caption as it stands, or the first part of a "%s (%s)" caption.
    QString caption;
    // The caption of this record type, when not 0.
    int recType = 0;
    // The framework word of a "%s (%s)" caption.
    TWord word = NoWord;
    // The display name of this collection creditor, when not 0.
    int creditor = 0;
    QKeySequence key;
    // Empty: the action has another effect, or none here.
    QString routine;
    QVariantList args;
    QString hint;
};

// Every action the main window owns beyond the base window's, in no
// particular order; the menus place them.
const QList<TVellActionDef> &Vell_ApplMainActionDefs();
// The caption the rules of `def` give now.
QString Vell_ActionCaption(const TVellActionDef &def);
